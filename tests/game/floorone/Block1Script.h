#pragma once

#include "game/script/GameBlock1.h"
#include "tests/game/script/StoryScript.h"

// Block 1 made current with the recording receivers of the script tests, on a fresh save.
class Block1Script : public StoryScript<Qv::GameBlock1> {
protected:
    Block1Script() : StoryScript(1) {}

    Qv::GameBlock1& block1() { return story(); }
};
