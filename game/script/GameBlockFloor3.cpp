/*
 * Reads story flags from the player's record and builds the turns of floor three's frame puzzles.
 * Turns are only appended here; the calling block adds what follows a solution and starts the run.
 */
#include "game/script/GameBlockFloor3.h"

#include "game/app/GameEventFloorDelegate.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

namespace Qv {

namespace {
// The pause after a turn of a frame puzzle.
constexpr float turnPause = 0.1f;
}  // namespace

// Starts at the cursor itself, where the base would skip to the step after it.
void GameBlockFloor3::launchOpeningEvent() { executeSequenceIfAny(); }

bool GameBlockFloor3::flag(unsigned int n) const { return flagOf(blockId, n); }

bool GameBlockFloor3::flagOf(unsigned int block, unsigned int n) {
    return ModelPlayerFlag::isFlaged(static_cast<unsigned int>(ModelPlayer::find().id), block, n);
}

bool GameBlockFloor3::turnFramePiece(const FramePuzzle& puzzle, int objectId) {
    auto currentFrame = [this](int id) { return floorDelegate ? floorDelegate->getObjectCurrentFrame(id) : 0; };
    const int turned = currentFrame(objectId) + 1;
    // With frames 1 to 4, frame 2 becomes 3 and frame 4 becomes 1.
    const int frame = turned > puzzle.lastFrame ? puzzle.firstFrame : turned;
    if (puzzle.soundFirst) pushSE(puzzle.sound);
    pushChangeObjectFrame(objectId, frame);
    if (!puzzle.soundFirst) pushSE(puzzle.sound);
    pushWait(turnPause);
    for (size_t i = 0; i < puzzle.objectIds.size() && i < puzzle.solvingFrames.size(); ++i) {
        const int id = puzzle.objectIds[i];
        // The turned object still shows its old frame on the floor, so its new one is compared
        // instead.
        if ((id == objectId ? frame : currentFrame(id)) != puzzle.solvingFrames[i]) return false;
    }
    return true;
}

}  // namespace Qv
