/*
 * Keeps every waiting state in two sorted sets and remembers both of its places by id, so that a
 * state taken from one order can be erased from the other.
 */
#include "tools/explore/Frontier.h"

namespace explore {

void Frontier::insert(const FrontierPlace& byProgress, const FrontierPlace& byHoldings) {
    byProgress_.insert(byProgress);
    byHoldings_.insert(byHoldings);
    places_[byProgress.id] = {byProgress, byHoldings};
}

void Frontier::remove(int id) {
    const auto found = places_.find(id);
    if (found == places_.end()) return;
    byProgress_.erase(found->second.first);
    byHoldings_.erase(found->second.second);
    places_.erase(found);
}

std::vector<int> Frontier::take(std::size_t count) {
    std::vector<int> taken;
    // Progress goes first: a count of 3 takes two states by progress and one by holdings.
    for (bool holdings = false; !empty() && taken.size() < count; holdings = !holdings) {
        const int id = (holdings ? byHoldings_ : byProgress_).begin()->id;
        remove(id);
        taken.push_back(id);
    }
    return taken;
}

int Frontier::takeLast() {
    const int id = last().id;
    remove(id);
    return id;
}

}  // namespace explore
