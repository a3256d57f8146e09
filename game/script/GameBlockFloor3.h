#pragma once

#include <vector>

#include "game/script/GameBlockAbstract.h"

namespace Qv {

// What the five blocks of floor three share: reading their story flags while a script is
// built, an opening that only runs what the restoring left in the list, and the frame puzzles
// of blocks 7 and 10, in which every tap turns one object to its next frame.
class GameBlockFloor3 : public GameBlockAbstract {
public:
    // Starts the executor only when the list holds steps.
    void launchOpeningEvent() override;

protected:
    // One frame puzzle: its objects and the frame that solves each (same order), the frames an
    // object cycles through, and the sound of a turn, played before or after the new frame.
    struct FramePuzzle {
        const std::vector<int>& objectIds;
        const std::vector<int>& solvingFrames;
        int firstFrame;
        int lastFrame;
        int sound;
        bool soundFirst;
    };

    // Whether flag n of this block is set now.
    bool flag(unsigned int n) const;
    // Whether flag n of another block is set now.
    static bool flagOf(unsigned int block, unsigned int n);
    // Appends the turn of `objectId` to its next frame (after the last comes the first), its
    // sound and a short pause; true when every object of the puzzle then shows its solving
    // frame. The floor's frames are read as the script is built, before the turn runs.
    bool turnFramePiece(const FramePuzzle& puzzle, int objectId);
};

}  // namespace Qv
