#pragma once

namespace Qv {

// The game font every text label of the game is drawn with.
inline constexpr const char* gameFontFile = "fonts/MisakiGothic.ttf";

}  // namespace Qv
