#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs actions at the same time; it lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    // A spawn of the given actions (null entries are skipped).
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // A chain written out in place; a trailing nullptr is accepted and skipped.
    // The actions written out in place; a trailing nullptr is accepted and skipped.
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    static float longestDuration(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
