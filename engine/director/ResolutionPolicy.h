#pragma once

namespace engine {

// How the design resolution is fitted into the device frame.
enum class ResolutionPolicy {
    ShowAll,   // the whole design area is visible, aspect kept, borders where it differs
    ExactFit,  // the design area is stretched to the whole frame, aspect not kept
};

}  // namespace engine
