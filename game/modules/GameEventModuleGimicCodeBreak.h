#pragma once

#include <vector>

#include "game/modules/DefGimicCodeBreak.h"
#include "game/modules/GameEventModuleGimicAbstract.h"

namespace Qv {

// The combination lock: a row of wheels on a picture. Each tap turns one wheel to its next
// symbol, back to the first after the last; after every turn the first accepted code that the
// wheels match starts its event. The close button abandons the lock with its cancel event.
class GameEventModuleGimicCodeBreak : public GameEventModuleGimicAbstract<DefGimicCodeBreak, GimicCodeBreakDef> {
public:
    // A wheel sprite's tag is tagButtonStartFrom + its buttonId.
    static constexpr int tagButtonStartFrom = 100;

    // A hidden lock; null when it cannot be built.
    static GameEventModuleGimicCodeBreak* create();

    // Opens lock `gimicId` of "gimic_code_break_<group>.plist" with every wheel at its default;
    // one the file lacks closes the module without a report.
    void show(int group, int gimicId) override;
    // A tap on a wheel turns it (the earlier wheel in the file when two overlap) and reports
    // the event of a code it completes; a tap on the close button presses it.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The eventId of the first code, in file order, that the wheels match; −1 if none does.
    int checkCode() const;

    // The value of every wheel, in the order of def.reactCodes.
    std::vector<int> wheelValues;
};

}  // namespace Qv
