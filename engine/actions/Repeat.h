#pragma once

#include "engine/actions/Sequence.h"

namespace engine {

// Runs an action a number of times in a row (a sequence of that action repeated).
class Repeat : public Sequence {
public:
    // `action` run `times` times (null or 0 times: an empty, instant sequence).
    static Repeat* create(FiniteTimeAction* action, unsigned times);

private:
    using Sequence::Sequence;
};

}  // namespace engine
