#pragma once

namespace engine {

// The keys the engine reports to keyboard listeners.
enum class KeyCode {
    Back,  // the Android back key (Esc or Backspace on the desktop)
};

}  // namespace engine
