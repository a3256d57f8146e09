#pragma once

namespace Qv {

// The requests of the top bar's four buttons.
class StageHeaderDelegate {
public:
    virtual ~StageHeaderDelegate() = default;

    // Go back to the title scene.
    virtual void requestTxToTitle() = 0;
    // Show the advertisement wall.
    virtual void requestWall() = 0;
    // Open the instruction pages.
    virtual void requestInstruction() = 0;
    // Confirm that the game is saved.
    virtual void requestSave() = 0;
};

}  // namespace Qv
