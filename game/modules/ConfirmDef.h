#pragma once

#include "game/modules/ConfirmOptionDef.h"

namespace Qv {

// One two-way question of a confirmation file.
struct ConfirmDef {
    int confirmId = -1;            // −1: not found
    ConfirmOptionDef affirmative;  // the upper answer
    ConfirmOptionDef negative;     // the lower answer
};

}  // namespace Qv
