#pragma once

#include <functional>

namespace Qv {

class GameBlockAbstract;

// The block classes by block id, which the block handler creates its blocks from. Each block
// class registers itself from its own source file:
//     const bool registered = GameBlockRegistry::add(4, [] { return GameBlock4::create(); });
class GameBlockRegistry {
public:
    // Makes a new block: autoreleased, or null when creation failed.
    using Factory = std::function<GameBlockAbstract*()>;

    // Makes `blockId` create its blocks with `factory`, replacing an earlier class of that id;
    // returns true so that a source file can register from the initialiser of a constant.
    static bool add(int blockId, Factory factory);
    // Whether a block class is registered for the id.
    static bool contains(int blockId);
    // A new block of the class registered for the id; null when none is registered or its
    // creation failed.
    static GameBlockAbstract* create(int blockId);
};

}  // namespace Qv
