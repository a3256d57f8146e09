#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/script/GameEventSequence.h"

namespace Qv {

class GameBlockAbstract;
class GameFloorAbstract;
class JukeBox;

// Everything the game keeps beyond one scene: the step list and its cursor, the current block
// and floor, the floor's layout points, the batch-node cache and the sound player with its music
// and fades. The game application holds the one session (GameApplication::getSession()); the
// class-wide names the game code uses (GameBlockAbstract::eventSequence,
// GameFloorAbstract::getInstance(), JukeBox::getInstance(), …) forward to it.
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Ends everything the session holds: the script, the block, the floor, the layout points, the
    // batch nodes, the music and any fade. The host calls it when the game terminates and every
    // test fixture before and after a test.
    void reset();

    std::vector<GameEventSequence> eventSequence;
    int currentSequence = 0;
    engine::RefPtr<GameBlockAbstract> currentBlock;
    engine::RefPtr<GameFloorAbstract> currentFloor;
    engine::Point defaultPosition;
    engine::Rect respondableArea;
    SpriteCacheCenter spriteCache;
    // Made on first use and kept for the life of the session.
    engine::RefPtr<JukeBox> jukeBox;
};

}  // namespace Qv
