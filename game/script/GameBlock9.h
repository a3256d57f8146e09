#pragma once

#include "game/script/GameBlockFloor3.h"

namespace Qv {

// The right area of floor three: the sliding-tile picture that gives item 38, the
// interactive-buttons puzzle that places object 37, the object 38 seen only through item 42,
// and the source of item 40, whose button-order puzzle turns it into item 41. Its story flags
// are flags 1 to 8 of block 9.
class GameBlock9 : public GameBlockFloor3 {
public:
    // A new block 9 (autoreleased), or null.
    static GameBlock9* create();
    // Sets the block id.
    bool init();

    // Builds and starts the script of an event of block 9.
    void launch(int eventId) override;
    // The spot of item 42's detail view shows the hidden object 38 (once item 5 was used);
    // other codes as the base.
    void launchItemDetailEvent(int eventId) override;
    // Restores the switched and placed objects; object 38 is never restored.
    void load() override;
    // Object 38 is gone again whenever the hero comes in.
    void launchOnTransfered() override;

private:
    // The stand of item 39, which item 30 switches on.
    void stand();
};

}  // namespace Qv
