// The known way to the end: the line of an ending that leads into the next game is followed into
// that game, from before each step that took or spent an item with the step left out, and with
// an item the line never held carried along it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/explore/GuidedLines.h"

namespace {

using explore::Outcome;

// A search tree built by hand, told to the lines as the explorer tells them.
struct Tree {
    std::vector<explore::ExploredState> states;
    explore::GuidedLines lines;

    // A state first met by `label` from `parent`, holding `items` (",5,7"), showing `shown`
    // (the module and the block) in a game with the system flags `sys`.
    int add(int parent, const std::string& label, const std::string& items, Outcome::Kind kind = Outcome::Kind::state,
            const std::string& shown = "responder1:-1|block1", int sys = 0) {
        explore::ExploredState state;
        state.id = static_cast<int>(states.size());
        state.parent = parent;
        state.move.label = label;
        state.kind = kind;
        state.key = "Stage|" + shown + "|floor1|items" + items + "|sys" + std::to_string(sys);
        states.push_back(state);
        if (parent >= 0) link(parent, label, state.id);
        if (parent >= 0) lines.inherit(parent, state.id, states);
        return state.id;
    }
    void link(int from, const std::string& label, int to) {
        states[static_cast<size_t>(from)].next.push_back(to);
        lines.recordMove(from, label, to, states);
    }
    void expand(int state) {
        states[static_cast<size_t>(state)].expanded = true;
        lines.expanded(state, states);
    }
    std::vector<int> waiting() { return lines.takeWaiting(100, states); }
};

TEST(GuidedLines, FollowsTheWinningLineWithEachItemStepLeftOutAndIntoTheNextGame) {
    Tree tree;
    // The line: item 5 is taken, then spent; the ending leads into the next game.
    const int s0 = tree.add(-1, "start", "");
    const int s1 = tree.add(s0, "tap 1", "");
    const int s2 = tree.add(s1, "take 5", ",5");
    const int notTaken = tree.add(s1, "tap 2", "");  // the other way from s1
    const int s3 = tree.add(s2, "tap 2", ",5");
    const int s4 = tree.add(s3, "use 5", "");
    const int kept = tree.add(s3, "tap 3", ",5");  // the other way from s3
    const int s5 = tree.add(s4, "tap 3", "");
    const int ending = tree.add(s5, "tap 4", "", Outcome::Kind::ending);
    for (int state : {s0, s1, s2, s3, s4, s5}) tree.expand(state);

    tree.lines.addGuide(ending, tree.states);
    // Waiting: the ending (for its new game), the line without item 5 taken (from s1 by the
    // move after "take 5") and the line that kept it (from s3 by the move after "use 5").
    EXPECT_EQ(tree.waiting(), (std::vector<int>{ending, notTaken, kept}));
    // On a line an item the guide's state there held is used only by the guide's own move (its
    // other uses were tried where the guide went); one it did not hold, kept for later, by all.
    EXPECT_FALSE(tree.lines.worthUsing(notTaken, "use item 5 on object 9", 5));
    EXPECT_TRUE(tree.lines.worthUsing(notTaken, "use 5", 5));
    EXPECT_TRUE(tree.lines.worthUsing(kept, "use item 5 on object 9", 5));
    EXPECT_TRUE(tree.lines.worthUsing(s2, "use item 5 on object 9", 5));  // no line there

    // Without item 5 the line passes over "use 5" and goes on by "tap 3".
    const int onWithout = tree.add(notTaken, "tap 3", "");
    tree.add(notTaken, "tap 9", "");
    tree.expand(notTaken);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{onWithout}));
    // With item 5 kept, the line goes on by "tap 4" and ends at what it reaches.
    tree.add(kept, "tap 4", ",5", Outcome::Kind::ending);
    tree.expand(kept);
    EXPECT_TRUE(tree.waiting().empty());

    // The next game: the line from its start.
    const int g0 = tree.add(ending, "new game", "");
    tree.expand(ending);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{g0}));
    const int g1 = tree.add(g0, "tap 1", "");
    // Off the line, an item the line never held is carried along it, once.
    const int withSeven = tree.add(g0, "tap 8", ",7");
    tree.add(g0, "tap 9", ",7");
    tree.expand(g0);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{withSeven, g1}));
    // A line that joins one followed already, at the same move of the guide, ends there.
    tree.link(withSeven, "tap 1", g1);
    tree.expand(withSeven);
    EXPECT_TRUE(tree.waiting().empty());
    // A line none of whose next moves its state has goes one move off the guide, by each move
    // of its state; one that finds the guide's way again goes on by it, the others end.
    const int closed = tree.add(g1, "close", "");
    const int aside = tree.add(g1, "tap 7", "");
    tree.expand(g1);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{closed, aside}));
    const int back = tree.add(closed, "tap 2", "");
    tree.add(aside, "tap 8", "");
    tree.expand(aside);
    tree.expand(closed);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{back}));
    // Back on the guide it may leave it again; a second move off it ends the line.
    const int twiceOff = tree.add(back, "tap 8", "");
    tree.expand(back);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{twiceOff}));
    tree.add(twiceOff, "tap 9", "");
    tree.expand(twiceOff);
    EXPECT_TRUE(tree.waiting().empty());
    EXPECT_EQ(tree.lines.statesGuided(), 11u);
}

TEST(GuidedLines, ALineChoosesItsMoveFromTheListingAndGoesOnBeforeTheStateIsExpanded) {
    Tree tree;
    const int s0 = tree.add(-1, "start", "");
    const int s1 = tree.add(s0, "tap 1", "");
    const int s2 = tree.add(s1, "take 5", ",5");
    const int notTaken = tree.add(s1, "tap 2", "");
    const int s3 = tree.add(s2, "tap 2", ",5");
    const int ending = tree.add(s3, "tap 3", ",5", Outcome::Kind::ending);
    for (int state : {s0, s1, s2, s3}) tree.expand(state);
    tree.lines.addGuide(ending, tree.states);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{ending, notTaken}));

    // Without item 5 the line stands after "tap 2": "tap 3" is the guide's next move, and the
    // state has it; a line chooses once.
    EXPECT_EQ(tree.lines.choose(notTaken, {"tap 9", "tap 2", "tap 3"}, tree.states), (std::set<std::string>{"tap 3"}));
    EXPECT_EQ(tree.lines.choose(notTaken, {"tap 9", "tap 2", "tap 3"}, tree.states), std::set<std::string>{});
    // Another move's outcome leaves the line where it is; the chosen one's moves it on at once.
    tree.add(notTaken, "tap 9", "");
    EXPECT_TRUE(tree.waiting().empty());
    const int onWithout = tree.add(notTaken, "tap 3", "");
    EXPECT_EQ(tree.waiting(), (std::vector<int>{onWithout}));
    EXPECT_FALSE(tree.lines.waitsOn(notTaken));
    // The line is near the state it left: a state met from there that holds an item the line
    // never held starts a line of its own.
    const int withSeven = tree.add(notTaken, "tap 2", ",7");
    EXPECT_EQ(tree.waiting(), (std::vector<int>{withSeven}));
    // Its expansion moves no line a second time.
    tree.expand(notTaken);
    EXPECT_TRUE(tree.waiting().empty());
    // A state with none of the guide's next moves gets no choice; with no move to leave the
    // guide by, its line ends there.
    EXPECT_TRUE(tree.lines.choose(onWithout, {"tap 9"}, tree.states).empty());
    tree.expand(onWithout);
    EXPECT_TRUE(tree.waiting().empty());
}

TEST(GuidedLines, InTheNextGameALineAlsoGoesTheWaysTheMarkOpened) {
    Tree tree;
    const auto state = Outcome::Kind::state;
    const std::string floor = "responder1:-1|block1";
    const std::string lock = "responder9:2|block1";
    const std::string view = "responder5:1|block1";
    const int s0 = tree.add(-1, "start", "");
    const int s1 = tree.add(s0, "tap 1", "");
    tree.link(s1, "tap 35", s1);  // nothing to see here in the first game
    tree.add(s1, "look", "", state, view);
    const int ending = tree.add(s1, "tap 2", "", Outcome::Kind::ending, floor, 2);
    for (int at : {s0, s1}) tree.expand(at);
    tree.lines.addGuide(ending, tree.states);
    const int g0 = tree.add(ending, "new game", "", state, floor, 2);
    tree.expand(ending);
    const int g1 = tree.add(g0, "tap 1", "", state, floor, 2);
    tree.expand(g0);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{g1}));

    // "tap 35" opens a lock the first game never showed: the line goes there too; "look" shows
    // what it showed, and the guide's own move goes on as ever.
    const int opened = tree.add(g1, "tap 35", "", state, lock, 2);
    tree.add(g1, "look", "", state, view, 2);
    const int g2 = tree.add(g1, "tap 2", "", state, floor, 2);
    tree.expand(g1);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{opened, g2}));
    // The lock's answer belongs to its move: the line goes on past it, then into the room its
    // answer opened, which the guide's state never had a way into.
    const int solved = tree.add(opened, "solve", "", state, floor, 2);
    tree.expand(opened);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{solved}));
    const int room = tree.add(solved, "walk into the room", "", state, "responder1:-1|block5", 2);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{room}));
    // What the room holds starts a line of its own, back to the guide's way.
    const int taken = tree.add(room, "tap 211", ",48", state, "responder1:-1|block5", 2);
    tree.expand(room);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{taken}));
    const int out = tree.add(taken, "walk out", ",48", state, floor, 2);
    tree.expand(taken);
    EXPECT_EQ(tree.waiting(), (std::vector<int>{out}));
}

}  // namespace
