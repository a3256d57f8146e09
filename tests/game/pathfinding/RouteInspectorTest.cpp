/*
 * Checks the route search in two ways: against hand-drawn grids with known routes, and against
 * random grids where no answer is written down. Each drawn case becomes a DrawnGrid and runs
 * through RouteInspector with both node lookups. The random rounds compare the two lookups with
 * each other, and MapSearchNode's routes also with breadthFirstRoute. Routes are lists of cell
 * indexes that leave out the start, so an empty list means that there is no route or nowhere to
 * go.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BreadthFirstRoute.h"
#include "game/floor/MapSearchNode.h"
#include "game/floor/RouteInspector.h"

using Qv::AStarLookup;
using Qv::RouteInspector;

namespace {

// A grid drawn as text, top row first: '.' walkable (1), '#' blocked (0), 'S' the start and 'T'
// the target, whose cells hold the values the case gives.
struct DrawnGrid {
    // Stored row by row from the top: on a grid 3 wide, cell (2, 1) is at 2 + 1 * 3 = 5.
    std::vector<int> cells;
    int width = 0;
    int height = 0;
    engine::Point start;
    engine::Point target;

    // Takes the width from the first row, so there must be at least one row and none may be
    // shorter than the first. A mark that is not drawn leaves its point at the default:
    // TapOnOwnCell has no 'T' and relies on the target being (0, 0), where its 'S' stands.
    explicit DrawnGrid(const std::vector<std::string>& rows, int startValue = 1,
                       int targetValue = 1) {
        width = static_cast<int>(rows.front().size());
        height = static_cast<int>(rows.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                const engine::Point here{static_cast<float>(x), static_cast<float>(y)};
                if (c == 'S') start = here;
                if (c == 'T') target = here;
                cells.push_back(c == '#' ? 0 : c == 'S' ? startValue : c == 'T' ? targetValue : 1);
            }
        }
    }
    int index(int x, int y) const { return x + y * width; }
};

struct RouteCase {
    const char* name;
    std::vector<std::string> rows;
    int startValue;
    int targetValue;
    int objectId;
    std::vector<std::pair<int, int>> expected;  // the whole route, as (column, row)
};

class RouteCaseTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteCaseTest, GivesTheRouteOfTheWalk) {
    const RouteCase& c = GetParam();
    const DrawnGrid grid(c.rows, c.startValue, c.targetValue);
    std::vector<int> expected;
    // The cases give (column, row) pairs, the search gives indexes: on a grid 4 wide, (2, 0), (2,
    // 1), (3, 1) become 2, 6, 7.
    for (auto [x, y] : c.expected) expected.push_back(grid.index(x, y));

    // The lookup may change the speed of the search but not its result, so one expected route
    // serves both.
    for (AStarLookup lookup : {AStarLookup::ListScan, AStarLookup::CellIndex}) {
        EXPECT_EQ(RouteInspector(lookup).inspectRoute(grid.cells, grid.width, grid.height,
                                                      c.objectId, grid.start, grid.target),
                  expected)
            << (lookup == AStarLookup::ListScan ? "list scan" : "cell index");
    }
}

// Decides what a blocked target means: with this id the hero just turns to it, with an object's id
// he walks to a cell beside it.
const int none = -1;
const int object = 7;

// A route that holds just the hero's own cell means he stays and faces the target, as in
// BlockedObjectNextToHeroFacesIt; an empty one means that nothing can be done. For a blocked
// object the route ends next to it: in ObjectReachedFromBelow the hero goes from (2, 4) to (2, 2),
// right below the object at (2, 1). A target of value 2 is neither entered nor faced, unlike one
// of value 0.
INSTANTIATE_TEST_SUITE_P(
    Floors, RouteCaseTest,
    ::testing::Values(
        RouteCase{"OpenGrid", {"S.T", "...", "..."}, 1, 1, none, {{1, 0}, {2, 0}}},
        RouteCase{"TapOnOwnCell", {"S..", "..."}, 1, 1, none, {{0, 0}}},
        // A blocking person stands on its own cell (value 0); leaving it still works.
        RouteCase{"StartOnBlockedCell", {"S.T"}, 0, 1, none, {{1, 0}, {2, 0}}},
        // The signed estimate favours moves up and left; the route is still four steps.
        RouteCase{"SignedEstimateCorner", {"T..", "...", "..S"}, 1, 1, none,
                  {{1, 2}, {0, 2}, {0, 1}, {0, 0}}},
        // Two shortest routes; the order of the heap puts (2, 1) before (3, 0).
        RouteCase{"SignedEstimateChoosesAmongShortestRoutes", {"#S..", "...T"}, 1, 1, none,
                  {{2, 0}, {2, 1}, {3, 1}}},
        RouteCase{"BlockedWithoutObjectFacesIt", {"S.T", "..."}, 1, 0, none, {{0, 0}}},
        RouteCase{"BlockedObjectNextToHeroFacesIt", {"ST.", "..."}, 1, 0, object, {{0, 0}}},
        RouteCase{"ObjectReachedFromBelow",
                  {".....", "..T..", ".....", ".....", "..S.."}, 1, 0, object,
                  {{2, 3}, {2, 2}}},
        RouteCase{"ObjectReachedFromAbove",
                  {"..S..", ".....", "..T..", ".....", "....."}, 1, 0, object, {{2, 1}}},
        RouteCase{"ObjectReachedFromLeft",
                  {".....", ".....", "S.T..", ".....", "....."}, 1, 0, object, {{1, 2}}},
        RouteCase{"ObjectReachedFromRight",
                  {".....", ".....", "..T.S", ".....", "....."}, 1, 0, object, {{3, 2}}},
        // Equal lengths: below before above, above before left, left before right.
        RouteCase{"TieBelowOverAbove", {"....", "#T#S", "...."}, 1, 0, object,
                  {{3, 2}, {2, 2}, {1, 2}}},
        RouteCase{"TieAboveOverLeft", {"S...", "..T.", "...."}, 1, 0, object, {{1, 0}, {2, 0}}},
        // Below is blocked and next to the hero, so it offers only the hero's own cell.
        RouteCase{"TieLeftOverRight", {".T.", ".#.", ".S."}, 1, 0, object,
                  {{0, 2}, {0, 1}, {0, 0}}},
        // Below and right are three steps away, both others are off the grid: below wins.
        RouteCase{"ObjectInTheCorner", {"T..", "...", "..S"}, 1, 0, object,
                  {{1, 2}, {0, 2}, {0, 1}}},
        RouteCase{"ObjectWalledIn", {".#...", "#T#..", ".#...", "....S"}, 1, 0, object, {}},
        RouteCase{"UnreachableCell", {"S#T", "##."}, 1, 1, none, {}},
        RouteCase{"TargetOfValueTwo", {"S.T", "..."}, 1, 2, none, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapSearchNode, AGridShorterThanItsSizeIsBlockedBeyondItsEnd) {
    // A 3 by 2 grid should have six cells. Index 1 is among the two given, while (2, 1) is index 5
    // and has to count as blocked instead of being read past the end.
    const std::vector<int> twoCells{1, 1};
    EXPECT_EQ(Qv::MapSearchNode::exec(twoCells, 3, 2, {0, 0}, {1, 0}), std::vector<int>{1});
    EXPECT_TRUE(Qv::MapSearchNode::exec(twoCells, 3, 2, {0, 0}, {2, 1}).empty());
}

// A random grid with up to `maxWallShare` percent of walls and an occasional cell of value 2.
std::vector<int> randomGrid(std::mt19937& random, int width, int height, int maxWallShare) {
    std::uniform_int_distribution<int> percent(0, 99);
    const int wallShare = std::uniform_int_distribution<int>(0, maxWallShare)(random);
    std::vector<int> cells(static_cast<size_t>(width * height));
    for (int& cell : cells) {
        const int roll = percent(random);
        // With a wall share of 30, rolls 0 to 29 are walls, 30 to 98 walkable and 99 gives the 2.
        // The wall test comes first, but shares up to 99 never take the roll 99.
        cell = roll < wallShare ? 0 : roll == 99 ? 2 : 1;
    }
    return cells;
}

// Whether `route` walks from `start` one edge step at a time over cells holding 1.
bool isWalk(const std::vector<int>& grid, int width, int start, const std::vector<int>& route) {
    int previous = start;
    for (int cell : route) {
        const int dx = cell % width - previous % width;
        const int dy = cell / width - previous / width;
        // The sum is 1 for exactly one edge step; a diagonal gives 2 and standing still 0.
        // Stepping from the end of one row to the start of the next is caught too: on width 5,
        // from 4 to 5 is 16 + 1 = 17.
        if (dx * dx + dy * dy != 1 || grid[static_cast<size_t>(cell)] != 1) return false;
        previous = cell;
    }
    return true;
}

TEST(MapSearchNode, RoutesAreShortestWalksAndTheIndexChangesNone) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        // At most 28 by 31, or 868 cells, which is less than the large grids of the next test,
        // where the node pool runs dry and a shortest route can't be counted on.
        std::uniform_int_distribution<int> side(1, 28);
        const int width = side(random);
        const int height = std::uniform_int_distribution<int>(1, 31)(random);
        const std::vector<int> grid = randomGrid(random, width, height, 50);
        std::uniform_int_distribution<int> cell(0, width * height - 1);
        // Both are drawn freely, so they may coincide or lie on walls. The reference never looks
        // at the start's value but does not enter a goal that isn't 1, and the search must agree.
        const int start = cell(random);
        const int goal = cell(random);
        const Qv::MapSearchNode startNode{start % width, start / width};
        const Qv::MapSearchNode goalNode{goal % width, goal / width};

        const auto listed = Qv::MapSearchNode::exec(grid, width, height, startNode, goalNode,
                                                    AStarLookup::ListScan);
        const auto indexed = Qv::MapSearchNode::exec(grid, width, height, startNode, goalNode,
                                                     AStarLookup::CellIndex);
        ASSERT_EQ(listed, indexed) << "round " << round;
        // Only the lengths are compared, because several shortest routes can exist and the two
        // searches choose among them differently. Equal sizes also mean that both found a route or
        // neither did.
        EXPECT_EQ(listed.size(), breadthFirstRoute(grid, width, height, start, goal).size())
            << "round " << round;
        EXPECT_TRUE(isWalk(grid, width, start, listed)) << "round " << round;
        // An empty route passes isWalk but has no back() to read.
        if (!listed.empty()) {
            EXPECT_EQ(listed.back(), goal) << "round " << round;
        }
    }
}

TEST(RouteInspector, TheIndexGivesTheRoutesOfTheListScan) {
    std::mt19937 random(8675309);
    for (int round = 0; round < 400; ++round) {
        // On large open grids the node pool runs dry; both lookups must still agree.
        const bool large = round % 20 == 0;
        // Twenty of the 400 rounds are large, from 31 by 32 up to 60 by 60, with at most 10
        // percent walls so that the search spreads widely.
        std::uniform_int_distribution<int> widths(large ? 31 : 1, large ? 60 : 28);
        std::uniform_int_distribution<int> heights(large ? 32 : 1, large ? 60 : 31);
        const int width = widths(random);
        const int height = heights(random);
        const std::vector<int> grid = randomGrid(random, width, height, large ? 10 : 50);
        std::uniform_int_distribution<int> column(0, width - 1), row(0, height - 1);
        const engine::Point from(float(column(random)), float(row(random)));
        const engine::Point to(float(column(random)), float(row(random)));
        const int objectId = std::uniform_int_distribution<int>(-1, 1)(random);

        EXPECT_EQ(RouteInspector(AStarLookup::ListScan)
                      .inspectRoute(grid, width, height, objectId, from, to),
                  RouteInspector(AStarLookup::CellIndex)
                      .inspectRoute(grid, width, height, objectId, from, to))
            << "round " << round << ": " << width << "x" << height;
    }
}

}  // namespace
