#pragma once

#include <initializer_list>

namespace Qv {

// What the scripts of floor two's four blocks share while they are being built: the story flags
// and the player record read at that moment, the hero the player controls, and the item
// combinations that the item-detail view of blocks 2 and 3 offers.
class FloorTwoScript {
public:
    // Flag n of a block, as stored now.
    static bool flag(unsigned int block, unsigned int n);
    // Whether the player holds the item now.
    static bool holds(int itemId);
    // The player's gold now.
    static int gold();
    // Whether the player has seen the good ending (bit 2 of the game-wide flags).
    static bool hasSeenGoodEnding();

    // Appends one of the four combinations of the item-detail view (A to D): the view closes,
    // two items become a third, and the touches go back to the floor. Combination C takes the
    // three messages given, which depend on who looks at the items.
    static void pushCombinationA();
    static void pushCombinationB();
    static void pushCombinationC(int first, int second, int third);
    static void pushCombinationD();
    // A message over the open item-detail view, which keeps the touches afterwards.
    static void pushDetailMessage(int message);

    // One line of an item-detail table: the message about item n, and the one shown instead
    // when the table's condition holds (0: the same message).
    struct DetailRow {
        int item;
        int message;
        int alternative;
    };
    // Appends the message of the row of item n, the alternative one when `alternative` is set;
    // false when the table has no row for n.
    static bool pushDetailRow(std::initializer_list<DetailRow> table, int n, bool alternative);
};

}  // namespace Qv
