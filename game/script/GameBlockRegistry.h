#pragma once

#include <functional>

namespace Qv {

class GameBlockAbstract;

// The block classes by block id, which the block handler creates its blocks from. It starts with
// the game's blocks listed in GameClasses.cpp; tests add classes of their own.
class GameBlockRegistry {
public:
    // Makes a new block: autoreleased, or null when creation failed.
    using Factory = std::function<GameBlockAbstract*()>;

    // Makes `blockId` create its blocks with `factory`, replacing an earlier class of that id.
    static void add(int blockId, Factory factory);
    // Whether a block class is registered for the id.
    static bool contains(int blockId);
    // A new block of the class registered for the id; null when none is registered or its
    // creation failed.
    static GameBlockAbstract* create(int blockId);
};

}  // namespace Qv
