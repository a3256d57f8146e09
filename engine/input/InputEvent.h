#pragma once

namespace engine {

// One input happening as a backend reports it, before the engine turns it into touches and
// keys. Touch positions are frame pixels with y counted from the top of the frame.
struct InputEvent {
    enum class Type {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        BackKey,     // the Android back key (released)
        Quit,        // the window was closed
        Background,  // the application went to the background (window minimised)
        Foreground,  // and came back
    };
    Type type = Type::TouchBegan;
    int touchId = 0;
    float pixelX = 0;
    float pixelY = 0;
};

}  // namespace engine
