#pragma once

namespace Qv {

// The directions a person faces, numbered as the floors, the scripts and the cut-scenes number
// them (a person's frames are "object_<image>_<facing>_<pose>.png"); facingNone where no
// direction is meant.
enum Facing : int { facingNone = 0, facingDown = 1, facingUp = 2, facingRight = 3, facingLeft = 4 };

}  // namespace Qv
