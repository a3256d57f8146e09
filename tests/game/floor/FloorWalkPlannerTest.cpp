// Walk plans on the grid model alone: no director, no sprites.
#include <gtest/gtest.h>

#include "game/floor/FloorWalkPlanner.h"

namespace {

using Qv::FloorGrid;
using Qv::FloorWalkPlanner;
using Qv::GameObjectDef;
using Kind = FloorWalkPlanner::Walk::Kind;

GameObjectDef person(int objectId, engine::Vec2 address) {
    GameObjectDef def;
    def.objectId = objectId;
    def.type = GameObjectDef::typePerson;
    def.address = address;
    return def;
}

// A 5 × 4 open grid but for the wall at (2, 0) and (2, 1); a blocking chest at (4, 3).
FloorGrid grid() {
    FloorGrid model;
    model.size = {5, 4};
    // Row by row from the top, index = y × 5 + x, 0 blocks: indices 2 and 7 are the wall, 19 is
    // the chest's cell (4, 3). The two persons' cells stay 1, so object 16 at (0, 1) does not
    // close the way down for object 0.
    model.terrain = {1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    GameObjectDef chest;
    chest.objectId = 3;
    chest.eventId = 3;
    chest.type = GameObjectDef::typeObject;
    chest.address = {4, 3};
    model.records = {person(0, {0, 0}), person(16, {0, 1}), chest};
    return model;
}

TEST(FloorWalkPlanner, AWalkTurnsOrWalksAndEndsFacingItsLastStep) {
    const FloorGrid model = grid();
    const FloorWalkPlanner planner(model);
    // The wall forces the way to (3, 0) through row 2, so the last step, from (3, 1), goes up. The
    // chest's free neighbours (4, 2) and (3, 3) are both six steps away, and the upper one is
    // expected. For (9, 9) both offsets are 9, and the vertical direction is expected.
    const struct {
        const char* name;
        engine::Vec2 target;
        Kind kind;
        engine::Vec2 newAddress;
        int direction;
    } cases[] = {
        {"own cell", {0, 0}, Kind::turn, {0, 0}, Qv::facingNone},
        {"round the wall", {3, 0}, Kind::steps, {3, 0}, Qv::facingUp},
        {"beside the chest, facing it", {4, 3}, Kind::steps, {4, 2}, Qv::facingDown},
        {"off the grid: it turns towards it", {9, 9}, Kind::turn, {0, 0}, Qv::facingDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects facingLeft, so a plan that merely echoed this argument would fail.
        const FloorWalkPlanner::Walk walk = planner.planWalk(model.records[0], c.target, 0, Qv::facingLeft);
        EXPECT_EQ(walk.kind, c.kind);
        EXPECT_EQ(walk.newAddress, c.newAddress);
        EXPECT_EQ(walk.direction, c.direction);
    }
}

TEST(FloorWalkPlanner, AFollowerWalksToTheHerosOldCellThenAlongItsRouteButTheLastCell) {
    FloorGrid model = grid();
    const FloorWalkPlanner planner(model);
    // The hero went from (0, 0) down to (0, 3).
    const std::vector<int> heroRoute = {model.addressToIndex({0, 1}), model.addressToIndex({0, 2}),
                                        model.addressToIndex({0, 3})};
    // Object 16 starts below the hero's old cell, so it first steps up to (0, 0), then takes the
    // route without its last cell: (0, 1), (0, 2). It ends one cell above the hero and must face
    // down, although the callback answers left.
    const std::vector<FloorWalkPlanner::Follow> follows =
        planner.planPartyFollow({16, 42}, {0, 0}, {0, 3}, heroRoute, [](int) { return Qv::facingLeft; });
    ASSERT_EQ(follows.size(), 1u);  // object 42 is not on the floor
    const FloorWalkPlanner::Follow& follow = follows.front();
    EXPECT_EQ(follow.start, engine::Vec2(0, 1));
    EXPECT_EQ(follow.toOldHero, std::vector<int>{model.addressToIndex({0, 0})});
    EXPECT_EQ(follow.middle, engine::Vec2(0, 0));
    EXPECT_EQ(follow.alongHero.size(), 2u);
    EXPECT_EQ(follow.end, engine::Vec2(0, 2));
    EXPECT_TRUE(follow.turnsToHero);
    EXPECT_EQ(follow.direction, Qv::facingDown);
}

}  // namespace
