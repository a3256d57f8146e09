#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/floor/FloorGrid.h"
#include "game/floor/GameObjectDef.h"

namespace Qv {

// Plans the walks of a floor on its grid model, without sprites: which cells a walker steps on,
// where its record stands afterwards and which way it faces, for a scripted walk and for the
// party trailing the hero. The floor turns the plans into actions.
class FloorWalkPlanner {
public:
    // A walk of one object to a target cell.
    struct Walk {
        enum class Kind {
            turn,     // the route is the walker's own cell: it only turns towards the target
            nowhere,  // no route
            steps     // it walks the route
        };
        Kind kind = Kind::nowhere;
        std::vector<int> route;
        // Where the record stands when the walk has started (objects slide onto the target).
        engine::Vec2 newAddress;
        // The direction a person faces at the end; facingNone keeps the one it has.
        int direction = facingNone;
    };
    // One follower's trail: to the hero's old cell, then along the hero's route but its last
    // cell.
    struct Follow {
        int objectId = -1;
        engine::Vec2 start;
        std::vector<int> toOldHero;
        engine::Vec2 middle;  // where `alongHero` starts
        std::vector<int> alongHero;
        engine::Vec2 end;
        // The direction to set before the walk; facingNone keeps the one it has.
        int direction = facingNone;
        // Whether the follower turns to the hero at the end (it walked at least two cells behind).
        bool turnsToHero = false;
    };

    explicit FloorWalkPlanner(const FloorGrid& grid) : grid(grid) {}

    // The walk of `record` to `target`; `storedDirection` is the way it faces now.
    Walk planWalk(const GameObjectDef& record, engine::Vec2 target, int heroId, int storedDirection) const;
    // The trails of the followers (in party order, absent ones left out) after the hero walked
    // `heroRoute` from `oldHero` to `newHero`; `storedDirection` gives the way each faces now.
    std::vector<Follow> planPartyFollow(const std::vector<int>& party, engine::Vec2 oldHero, engine::Vec2 newHero,
                                        const std::vector<int>& heroRoute,
                                        const std::function<int(int objectId)>& storedDirection) const;
    // The direction a walker that starts at `start` faces at the end of `route` towards
    // `target`: the direction of its last step, or towards the target when the route stops short
    // of it; `storedDirection` when the route is empty or begins on the start cell.
    int lastDirection(const std::vector<int>& route, engine::Vec2 start, engine::Vec2 target,
                      int storedDirection) const;

private:
    const FloorGrid& grid;
};

}  // namespace Qv
