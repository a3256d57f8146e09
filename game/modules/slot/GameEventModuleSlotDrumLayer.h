#pragma once

#include <functional>

#include "engine/nodes/ClippingNode.h"

namespace Qv {

// One drum of the slot machine: a window 64 × 80 points that shows one mark of the drum's
// circular strip of sixteen; turning moves the strip one mark at a time.
class GameEventModuleSlotDrumLayer : public engine::ClippingNode {
public:
    static constexpr int tagWrapper = 1;
    static constexpr int tagMarkSpriteTop = 10;
    static constexpr int tagMarkSpriteMiddle = 11;
    static constexpr int tagMarkSpriteBottom = 12;
    static constexpr int stripLength = 16;
    static constexpr float markWidth = 64;
    static constexpr float markHeight = 80;

    // Drum 0 (left), 1 (center) or 2 (right) showing its strip around `position`; null for
    // another drum number.
    static GameEventModuleSlotDrumLayer* create(int drum, int position);
    bool init(int drum, int position);

    // The mark at a position of a drum's strip (positions taken modulo 16).
    static int markAt(int drum, int position);
    // How many steps ahead the strip shows `mark` in the window: the first i from 0 to 15 for
    // which the mark at (current position + i) is `mark`; 0 when the strip has none.
    int getDistanceForMark(int mark) const;
    // Turns the strip by `steps` marks (0.15 s each), then plays `sound` and calls `callBack`.
    void roll(unsigned int sound, int steps, std::function<void()> callBack);
    // Shows the next marks of the strip; ignored when called again within 0.07 s of game time.
    void readyNextPosition(engine::Node* node);

    int drum = 0;
    int currentPosition = 0;
    double lastShift = -1;

private:
    // Sets the three mark sprites to the marks at top, middle and bottom.
    void showMarks(int top, int middle, int bottom);
};

}  // namespace Qv
