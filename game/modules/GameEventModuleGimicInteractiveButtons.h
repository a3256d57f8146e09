#pragma once

#include <vector>

#include "game/modules/DefGimicInteractiveButtons.h"
#include "game/modules/GameEventModuleGimicAbstract.h"

namespace Qv {

// The puzzle of linked panels: buttons on a picture, each advancing several panels at once by
// its own distances. After every press the first accepted pattern that the panels match
// starts its event. The close button abandons the puzzle with its cancel event.
class GameEventModuleGimicInteractiveButtons
    : public GameEventModuleGimicAbstract<DefGimicInteractiveButtons, GimicInteractiveButtonDef> {
public:
    // A panel sprite's tag is tagPanelsStartFrom + its panelId; a button's tagButtonsStartFrom
    // + its buttonId.
    static constexpr int tagPanelsStartFrom = 100;
    static constexpr int tagButtonsStartFrom = 500;
    // How long a pressed button shows its pressed look, in seconds.
    static constexpr float flashDuration = 0.1f;

    // A hidden puzzle; null when it cannot be built.
    static GameEventModuleGimicInteractiveButtons* create();

    // Opens puzzle `gimicId` of "gimic_interactive_buttons_<group>.plist" with every panel at
    // its default; one the file lacks closes the module without a report.
    void show(int group, int gimicId) override;
    // A tap on a button (the earlier one in the file when two overlap) flashes it, advances its
    // panels and reports the event of a pattern they then match; a tap on the close button
    // presses it.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The eventId of the first pattern, in file order, that the panels match; −1 if none does.
    int checkPattern() const;

    // The state of every panel, in the order of def.panels.
    std::vector<int> panelValues;

private:
    // The button whose sprite holds the point, trying them in file order; null if none.
    const InteractiveButtonDef* buttonAt(engine::Vec2 point) const;
    // Advances every panel by the button's distance for it.
    void advancePanels(const InteractiveButtonDef& button);
};

}  // namespace Qv
