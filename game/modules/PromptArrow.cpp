/*
 * Builds an arrow sprite that repeats two opposite jumps.
 */
#include "game/modules/PromptArrow.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "game/modules/FixedSprite.h"

namespace Qv {

engine::Sprite* PromptArrow::create(float drop, float pause) {
    engine::Sprite* arrow = FixedSprite::create(fileName);
    // A move of zero duration is a jump. The two moves cancel out, so the arrow does not drift
    // over many rounds.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0, {0, -drop}), engine::DelayTime::create(pause),
        engine::MoveBy::create(0, {0, drop}), engine::DelayTime::create(pause))));
    return arrow;
}

}  // namespace Qv
