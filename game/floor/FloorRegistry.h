#pragma once

#include <functional>
#include <map>

namespace Qv {

class GameFloorAbstract;

// The floor classes by floor number, which entering a floor creates its floor from. It starts
// with the game's floors listed in GameClasses.cpp; tests add classes of their own.
class FloorRegistry {
public:
    // Makes a new floor object (autoreleased), or null on failure.
    using Factory = std::function<GameFloorAbstract*()>;

    // Registers a floor class under its number, replacing an earlier registration.
    static void add(int floorNumber, Factory factory);
    // A new floor of that number, or null (logged) when no class is registered for it.
    static GameFloorAbstract* create(int floorNumber);
    // Whether a class is registered under the number.
    static bool contains(int floorNumber);

private:
    static std::map<int, Factory>& factories();
};

}  // namespace Qv
