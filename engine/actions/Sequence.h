#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs actions one after the other. Its clock is shared: when an action ends inside a frame,
// the rest of that frame goes to the next one, so a chain of steps never drifts.
class Sequence : public ActionInterval {
public:
    // A sequence of the given actions (null entries are skipped).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // The actions written out in place; a trailing nullptr is accepted and skipped.
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

private:
    static float totalDuration(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;  // start time of each action within the sequence
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
