#pragma once

#include <map>
#include <set>
#include <utility>

namespace explore {

// The lines' moves waiting for a worker: the moves the lines chose first, the furthest in the
// story the sooner; then their states' other moves, taken in turn from each game (a game is
// told by its system flags) and the furthest in it first, so that the lines of one game go on
// beside those of the next.
class LineMoveQueue {
public:
    void add(long job, bool chosen, unsigned long game, int progress);
    bool empty() const { return chosen_.empty() && others_.empty(); }
    // Whether the next move taken is one a line chose.
    bool nextIsChosen() const { return !chosen_.empty(); }
    // Takes the next move's job; the queue must not be empty.
    long take();

private:
    using Place = std::pair<int, long>;  // minus the progress, the job
    std::set<Place> chosen_;
    std::map<unsigned long, std::set<Place>> others_;  // by game
    unsigned long lastGame_ = 0;  // the game the last other move came from
    bool tookOther_ = false;
};

}  // namespace explore
