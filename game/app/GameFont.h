#pragma once

namespace Qv {

// The game's one name: the logo, the window title and the README say it.
inline constexpr const char* gameName = "高塔大逃脱";

// The game font every text label of the game is drawn with.
inline constexpr const char* gameFontFile = "fonts/MisakiGothic.ttf";

}  // namespace Qv
