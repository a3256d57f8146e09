#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <vector>

namespace explore {

// A state's place in an order of expansion: the states that wait for an answer (novelty 0: a
// question or a puzzle) first, then those that brought a new fact, then those that brought only
// a new pair; within each the furthest on (`lessAhead`, minus how far), then the shallowest.
struct FrontierPlace {
    int novelty = 0;
    int lessAhead = 0;
    int depth = 0;
    int id = 0;
    auto operator<=>(const FrontierPlace&) const = default;
};

// The states kept and not yet expanded, in two orders at once: by story progress (flag bits
// set, a system flag above them all), and by what the game holds (its flag bits set and items
// held). A batch takes the first of each order in turn. By progress alone, a state that spent
// an item for a flag always comes before its sibling that kept the item, and what that item does
// later (shown at the end of the game) waits until everything else is searched; by holdings,
// spending and keeping are even. And once an ending has set a system flag, the next game is
// searched by progress while the first goes on by holdings.
class Frontier {
public:
    // `byProgress` and `byHoldings` are the state's places in the two orders (the same id).
    void insert(const FrontierPlace& byProgress, const FrontierPlace& byHoldings);
    // Takes up to `count` states, alternately the first of each order.
    std::vector<int> take(std::size_t count);
    // The last state by progress: the first to let go of when too many are held.
    const FrontierPlace& last() const { return *byProgress_.rbegin(); }
    // Removes the last state by progress and gives its id.
    int takeLast();
    // Takes a state out of both orders, if it is in them.
    void remove(int id);
    bool empty() const { return places_.empty(); }
    std::size_t size() const { return places_.size(); }

private:
    std::set<FrontierPlace> byProgress_;
    std::set<FrontierPlace> byHoldings_;
    std::map<int, std::pair<FrontierPlace, FrontierPlace>> places_;
};

}  // namespace explore
