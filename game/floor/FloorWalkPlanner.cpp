/*
 * Works out routes, end cells and facings on the grid and hands them back as plain plans, changing
 * neither the records nor the grid. Single walks and party trails both get their cells from
 * inspectRoute, and both can leave the final facing to lastDirection, which reads it from the last
 * step taken.
 */
#include "game/floor/FloorWalkPlanner.h"

namespace Qv {

FloorWalkPlanner::Walk FloorWalkPlanner::planWalk(const GameObjectDef& record, engine::Vec2 target, int heroId,
                                                  int storedDirection) const {
    Walk walk;
    walk.route = grid.inspectRoute(grid.terrain, grid.recordAt(target, heroId).objectId, record.address, target);
    walk.newAddress = record.address;
    if (walk.route.size() == 1 && walk.route.front() == grid.addressToIndex(record.address)) {
        walk.kind = Walk::Kind::turn;
        walk.direction = FloorGrid::directionBetween(record.address, target);
        return walk;
    }
    if (walk.route.empty()) return walk;
    walk.kind = Walk::Kind::steps;
    walk.newAddress = target;
    // A person's route may stop short of the target, so its record takes the last cell reached; an
    // object keeps the target and gets no facing.
    if (record.type != GameObjectDef::typeObject) {
        walk.direction = lastDirection(walk.route, record.address, target, storedDirection);
        walk.newAddress = grid.indexToAddress(walk.route.back());
    }
    return walk;
}

std::vector<FloorWalkPlanner::Follow> FloorWalkPlanner::planPartyFollow(
    const std::vector<int>& party, engine::Vec2 oldHero, engine::Vec2 newHero, const std::vector<int>& heroRoute,
    const std::function<int(int objectId)>& storedDirection) const {
    std::vector<int> alongHero = heroRoute;
    // The last cell is where the hero now stands: a hero route of 5, 6, 7 leaves 5, 6 for the
    // followers.
    if (!alongHero.empty()) alongHero.pop_back();
    std::vector<Follow> follows;
    for (int followerId : party) {
        const GameObjectDef* record = grid.findRecord(followerId);
        if (record == nullptr) continue;
        Follow follow;
        follow.objectId = followerId;
        follow.start = record->address;
        follow.toOldHero = grid.inspectRoute(grid.terrain, 0, record->address, oldHero);
        follow.middle = follow.toOldHero.empty() ? follow.start : grid.indexToAddress(follow.toOldHero.back());
        follow.alongHero = alongHero;
        follow.end = alongHero.empty() ? follow.middle : grid.indexToAddress(alongHero.back());
        follow.turnsToHero = alongHero.size() >= 2;
        // The end cell is passed as both start and target. With one cell the route begins on it,
        // so the stored facing stays; with 5, 6 the step from 5 to 6 decides.
        follow.direction = alongHero.empty()
                               ? FloorGrid::directionBetween(follow.end, newHero)
                               : lastDirection(alongHero, follow.end, follow.end, storedDirection(followerId));
        follows.push_back(std::move(follow));
    }
    return follows;
}

int FloorWalkPlanner::lastDirection(const std::vector<int>& route, engine::Vec2 start, engine::Vec2 target,
                                    int storedDirection) const {
    if (route.empty() || route.front() == grid.addressToIndex(start)) return storedDirection;
    const engine::Vec2 last = grid.indexToAddress(route.back());
    if (!FloorGrid::isSameAddress(last, target)) return FloorGrid::directionBetween(last, target);
    // A one-cell route has no earlier cell, so its only step is the one from the start.
    const engine::Vec2 before = route.size() >= 2 ? grid.indexToAddress(route[route.size() - 2]) : start;
    return FloorGrid::directionBetween(before, last);
}

}  // namespace Qv
