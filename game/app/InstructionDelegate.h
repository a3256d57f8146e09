#pragma once

namespace Qv {

// What the instruction pages layer tells the scene that opened it.
class InstructionDelegate {
public:
    virtual ~InstructionDelegate() = default;

    // The instruction pages were closed.
    virtual void instructionDismissed() = 0;
};

}  // namespace Qv
