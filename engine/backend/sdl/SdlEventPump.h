#pragma once

#include <vector>

#include "engine/backend/sdl/SdlInputTranslator.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/InputEvent.h"

namespace engine {

// Drains SDL's event queue once a frame: F11 toggles the window's fullscreen mode here, every
// other event goes through the input translator with the window's current frame placement.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow& window);

    // Takes every pending SDL event and returns the input events for the engine, in order.
    std::vector<InputEvent> poll();

private:
    SdlWindow& window_;
    SdlInputTranslator translator_;
};

}  // namespace engine
