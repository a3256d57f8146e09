// The frontier's two orders: a batch takes the first by progress and the first by holdings in
// turn, so a state that kept an item is not left behind its sibling that spent it for a flag.
#include <gtest/gtest.h>

#include <vector>

#include "tools/explore/Frontier.h"

namespace {

// A state of `flags` flag bits and `items` items held, as the explorer places it.
void add(explore::Frontier& frontier, int id, int flags, int items, int depth = 5) {
    frontier.insert({2, -flags, depth, id}, {2, -(flags + items), depth, id});
}

TEST(Frontier, TakesTheFirstOfEachOrderInTurn) {
    explore::Frontier frontier;
    add(frontier, 1, 10, 3);  // spent the item for a flag
    add(frontier, 2, 9, 4);   // kept it, another step on
    add(frontier, 3, 10, 2);  // spent two
    add(frontier, 4, 8, 6);   // kept everything, little done
    EXPECT_EQ(frontier.take(2), (std::vector<int>{1, 4}));
    // By progress 3 comes next; by holdings 2 (13 against 12).
    EXPECT_EQ(frontier.take(2), (std::vector<int>{3, 2}));
    EXPECT_TRUE(frontier.empty());
}

TEST(Frontier, LetsGoOfTheLastByProgressInBothOrders) {
    explore::Frontier frontier;
    add(frontier, 1, 10, 3);
    add(frontier, 2, 1, 30);  // last by progress, first by holdings
    EXPECT_EQ(frontier.last().id, 2);
    EXPECT_EQ(frontier.takeLast(), 2);
    EXPECT_EQ(frontier.size(), 1u);
    EXPECT_EQ(frontier.take(5), (std::vector<int>{1}));
}

}  // namespace
