#pragma once

#include <functional>
#include <map>

namespace Qv {

class GameFloorAbstract;

// The floor classes by floor number, which entering a floor creates its floor from. Each floor
// class registers itself from its own source file:
//     const bool registered = FloorRegistry::add(1, [] { return GameFloor1::create(); });
class FloorRegistry {
public:
    // Makes a new floor object (autoreleased), or null on failure.
    using Factory = std::function<GameFloorAbstract*()>;

    // Registers a floor class under its number, replacing an earlier registration; returns true
    // so that a source file can register from the initialiser of a constant.
    static bool add(int floorNumber, Factory factory);
    // A new floor of that number, or null (logged) when no class is registered for it.
    static GameFloorAbstract* create(int floorNumber);
    // Whether a class is registered under the number.
    static bool contains(int floorNumber);

private:
    static std::map<int, Factory>& factories();
};

}  // namespace Qv
