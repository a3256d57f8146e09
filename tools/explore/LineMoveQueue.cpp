/*
 * Orders jobs by negated progress, so that the first of each set is the furthest, and the lower
 * job number among equals.
 */
#include "tools/explore/LineMoveQueue.h"

namespace explore {

void LineMoveQueue::add(long job, bool chosen, unsigned long game, int progress) {
    if (chosen)
        chosen_.insert({-progress, job});
    else
        others_[game].insert({-progress, job});
}

long LineMoveQueue::take() {
    std::set<Place>* from = &chosen_;
    auto game = others_.end();
    if (chosen_.empty()) {
        // With games 1, 4 and 9 waiting and 4 served last, 9 is next, then 1 again.
        game = tookOther_ ? others_.upper_bound(lastGame_) : others_.begin();
        if (game == others_.end()) game = others_.begin();
        from = &game->second;
        lastGame_ = game->first;
        tookOther_ = true;
    }
    const long job = from->begin()->second;
    from->erase(from->begin());
    // An emptied game must go, as empty() and the turn-taking count on every entry holding a job.
    if (game != others_.end() && game->second.empty()) others_.erase(game);
    return job;
}

}  // namespace explore
