// The lines' moves waiting for a worker: the chosen first, then the others in turn by game.
#include <gtest/gtest.h>

#include <vector>

#include "tools/explore/LineMoveQueue.h"

namespace {

TEST(LineMoveQueue, ChosenMovesGoFirstAndTheOthersTakeTurnsByGame) {
    explore::LineMoveQueue queue;
    const unsigned long firstGame = 0, secondGame = 2;
    queue.add(1, false, secondGame, 1040);
    queue.add(2, false, secondGame, 1060);
    queue.add(3, false, secondGame, 1050);
    queue.add(4, false, firstGame, 90);
    queue.add(5, false, firstGame, 95);
    queue.add(6, true, firstGame, 80);
    queue.add(7, true, secondGame, 1010);
    std::vector<long> taken;
    std::vector<bool> chosen;
    while (!queue.empty()) {
        chosen.push_back(queue.nextIsChosen());
        taken.push_back(queue.take());
    }
    // The chosen by progress; then the furthest of each game in turn, the second game's once
    // the first game's are out.
    EXPECT_EQ(taken, (std::vector<long>{7, 6, 5, 2, 4, 3, 1}));
    EXPECT_EQ(chosen, (std::vector<bool>{true, true, false, false, false, false, false}));
}

}  // namespace
