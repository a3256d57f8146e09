#pragma once

#include "game/script/GameBlockAbstract.h"

namespace Qv {

// The secret room of floor two behind the cracked wall of block 3: pictures, two switches that
// light a word and a little box that holds item 48. Story flags: block 5.
class GameBlock5 : public GameBlockAbstract {
public:
    static GameBlock5* create();
    bool init();

    void launch(int eventId) override;
    // The secret room was found.
    void launchOnTransfered() override;
    // Only starts the executor when loading left steps behind.
    void launchOpeningEvent() override { executeSequenceIfAny(); }
    void load() override;

private:
    // Appends a switch on the wall that lights for a moment and shows its word.
    void pushSwitch(int object);
};

}  // namespace Qv
