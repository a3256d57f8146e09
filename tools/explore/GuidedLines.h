#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "tools/explore/Explorer.h"

namespace explore {

// The known way to the end, followed before anything else. Once an ending that changes what a
// new game keeps is reached (the winning line: its mark opens more of the next game), its moves
// become a guide, and the search follows the guide:
//  - into the next game, from the new game the ending leads to;
//  - from before each of its steps that took or spent an item, with that step left out: the item
//    never taken, or kept for later, through the rest of the game;
//  - from a state off the line that holds an item the line never held: the item carried along.
// A line plays the guide's moves in order, passing over those its state does not have (a move
// on an item it never took). Once a state's moves are known, the line chooses its move there and
// goes on as soon as that move's outcome is in; the state's other moves are played too (so what
// the line's state can do besides the guide's move is searched), ahead of the search's own (in
// the order of LineMoveQueue). Where none of the guide's next `maxPassedOver` + 1 moves is one
// its state has (it left the guide's way: a view to close first, a step the guide made
// elsewhere), the line goes on by every move of its state, `maxOffGuide` moves off the guide at
// most, until one of them is back on it. A line ends at an ending, at the guide's end, where it
// joins a line already followed, or off the guide with no way back. A question or a puzzle
// does not count as a move off the guide: its answer belongs to the move that asked.
// In the next game, where a move of a line's state shows what the same move did not show at the
// guide's own state there (another module or block: a way the ending's mark opened), the line
// goes that way too, without counting it as a move off the guide.
class GuidedLines {
public:
    // The move `label` from state `from` led to state `to`: a line that chose it goes on there.
    void recordMove(int from, const std::string& label, int to, const std::vector<ExploredState>& states);
    // The moves of `state` are known (`labels`): each line waiting on it chooses its move, the
    // first of the guide's next moves that the state has (or ends there when none is). Returns
    // the moves chosen.
    std::set<std::string> choose(int state, const std::vector<std::string>& labels,
                                 const std::vector<ExploredState>& states);
    // Makes the line to `ending` (its first-found moves from the start) a guide and starts its
    // lines.
    void addGuide(int ending, const std::vector<ExploredState>& states);
    // `child` was first met by a move of `parent`: a state off a line stays near it, and one that
    // holds an item the line never held starts a line of its own from there, as does one that
    // shows what the guide's state did not show by the same move (in the next game).
    void inherit(int parent, int child, const std::vector<ExploredState>& states);
    // Every move of `state` has been played: the lines still waiting on it take their next step.
    void expanded(int state, const std::vector<ExploredState>& states);
    // Up to `count` states that lines wait on, the furthest in the story first (and among equals
    // the first met); each is given once.
    std::vector<int> takeWaiting(std::size_t count, const std::vector<ExploredState>& states);
    bool hasWaiting() const { return !queue_.empty(); }
    // Whether a line waits on `state`'s expansion.
    bool waitsOn(int state) const { return waiting_.count(state) != 0; }
    // Whether a line waiting on `from` may go on by the move `label`: one of the guide's next
    // moves for it (the state it leads to is worth holding until the line has chosen).
    bool mayGoOn(int from, const std::string& label) const;
    // Whether the use of `item` by the move `label` is worth playing from `state`: always, but on
    // a line, only the guide's move and the uses of an item the guide's own state there did not
    // hold (the item kept or carried); its other uses were tried where the guide went.
    bool worthUsing(int state, const std::string& label, int item) const;
    // How many states the lines have waited on.
    std::size_t statesGuided() const { return guided_; }

private:
    // Where a line stands: its guide and the guide's next move to try (`newGame`: whatever move
    // the ending has, the new game, then the guide from its start).
    struct Cursor {
        int guide = 0;
        std::size_t next = 0;
        int offGuide = 0;  // moves made since its last move of the guide
        bool operator==(const Cursor&) const = default;
    };
    // A line's move chosen at a state: its label, and the cursor before and after it.
    struct Choice {
        std::string label;
        Cursor before;
        Cursor after;
    };
    static constexpr std::size_t newGame = static_cast<std::size_t>(-1);
    static constexpr std::size_t maxPassedOver = 8;
    static constexpr int maxOffGuide = 1;
    struct Guide {
        std::vector<std::string> labels;  // labels[k]: the move after the k-th state of the line
        std::set<int> items;              // every item held on the line
        std::vector<std::set<int>> heldAt;  // heldAt[k]: the items of its k-th state
        std::vector<int> states;            // states[k]: its k-th state
    };

    int childOf(int state, const std::string& label) const;
    // Whether the move into `child` from `parent`, on the line at `cursor` in another game than
    // the guide's and at the same module and block as the guide's state, showed what the same
    // move did not show there.
    bool opensNewWay(int parent, int child, Cursor cursor, const std::vector<ExploredState>& states) const;
    // The cursor of a line that goes from `state` by a move off the guide; false when it may not.
    static bool goOffGuide(const ExploredState& state, Cursor& cursor);
    // Puts a line at `state`; follows it at once through states already expanded.
    void place(int state, Cursor cursor, const std::vector<ExploredState>& states);
    // The line `before` at `state` took its move to `to`: it waits there no more.
    void goOn(int state, const Choice& choice, int to, const std::vector<ExploredState>& states);
    // The state the line's next move leads to from the expanded `state`, and the cursor after
    // it; -1 when the line ends there.
    int step(int state, Cursor& cursor, const std::vector<ExploredState>& states) const;

    std::vector<Guide> guides_;
    std::unordered_map<std::string, int> labelIds_;
    std::unordered_map<long long, int> children_;  // by state and label id
    std::map<int, std::vector<Cursor>> waiting_;    // lines by the state they wait on
    std::map<int, std::vector<Choice>> chosen_;     // by state: the moves its lines chose
    std::set<std::tuple<int, long, int>> queue_;    // states lines wait on: -progress, order met, state
    long met_ = 0;
    std::set<std::tuple<int, int, std::size_t>> placed_;  // state, guide, next move
    std::unordered_map<int, Cursor> near_;          // states on or off a line, by the line first there
    std::set<std::pair<int, int>> carried_;         // guide and item carried along it
    std::size_t guided_ = 0;
};

}  // namespace explore
