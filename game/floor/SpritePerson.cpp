/*
 * Animates a person by fetching frames from the cache by direction and pose and playing them as
 * actions. walk, turn and clearAction first stop whatever the sprite is running, while shake adds
 * its moves to the running actions. Only turn changes the stored direction here; walk and
 * clearAction change the picture alone.
 */
#include "game/floor/SpritePerson.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "game/hud/SpriteCacheCenter.h"

namespace Qv {

namespace {

constexpr int standingPose = 1;

engine::Animate* animationOf(const std::vector<engine::SpriteFrame*>& frames, float delayPerFrame,
                             unsigned loops) {
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delayPerFrame, loops));
}

// The displacement is zero, so the sprite lands where it took off.
engine::JumpBy* hop(float height) { return engine::JumpBy::create(0.2f, {0, 0}, height, 1); }

}  // namespace

SpritePerson* SpritePerson::create(const GameObjectDef& record) { return engine::createWithInit<SpritePerson>(record); }

bool SpritePerson::init(const GameObjectDef& record) {
    return initWithDef(record, SpriteCacheCenter::getInstance()->getSpriteFrameWithName(
                                   record.personFrameName(record.defaultFrame, standingPose)));
}

// Frames follow the order of the list, and a pose may appear more than once, as the standing pose
// does in a walk cycle.
engine::Animate* SpritePerson::createPoseAnimation(int direction, const std::vector<int>& poses,
                                                   float delayPerFrame, unsigned loops) const {
    std::vector<engine::SpriteFrame*> frames;
    for (int pose : poses)
        frames.push_back(SpriteCacheCenter::getInstance()->getSpriteFrameWithName(def.personFrameName(direction, pose)));
    return animationOf(frames, delayPerFrame, loops);
}

// Here the pose is fixed and the direction varies, which makes the person appear to spin.
engine::Animate* SpritePerson::createStandingAnimation(const std::vector<int>& directions, float delayPerFrame,
                                                       unsigned loops) const {
    std::vector<engine::SpriteFrame*> frames;
    for (int direction : directions)
        frames.push_back(
            SpriteCacheCenter::getInstance()->getSpriteFrameWithName(def.personFrameName(direction, standingPose)));
    return animationOf(frames, delayPerFrame, loops);
}

void SpritePerson::walk(int direction) {
    stopAllActions();
    // The standing pose sits between the two walk poses, and one cycle lasts 4 × 0.3 = 1.2 s.
    engine::Animate* steps = createPoseAnimation(direction, {2, 1, 3, 1}, 0.3f);
    if (steps != nullptr) runAction(engine::RepeatForever::create(steps));
}

void SpritePerson::turn(int direction) {
    currentFrame = direction;
    // A walk animation left running would soon replace the standing frame set below. This also
    // ends a sequence started by move, so isMoving is false afterwards.
    stopAllActions();
    setSpriteFrame(SpriteCacheCenter::getInstance()->getSpriteFrameWithName(def.personFrameName(direction, standingPose)));
}

// With count 2 the offsets from the start are -3, 3, -3, 3, -3 and 0: six moves, 0.3 s in all.
// With count 0 only the first and last moves remain, and they cancel out.
void SpritePerson::shake(unsigned int count) {
    constexpr float stepTime = 0.05f;
    std::vector<engine::FiniteTimeAction*> moves{engine::MoveBy::create(stepTime, {-3, 0})};
    for (unsigned int i = 0; i < count; ++i) {
        moves.push_back(engine::MoveBy::create(stepTime, {6, 0}));
        moves.push_back(engine::MoveBy::create(stepTime, {-6, 0}));
    }
    moves.push_back(engine::MoveBy::create(stepTime, {3, 0}));
    runAction(engine::Sequence::create(moves));
}

// The steps run one after another for about 4.95 s: three hops of 60 with pauses, two spins of
// four directions at 0.05 s each (0.4 s), a hop of 80 and a final second of rest. Both animations
// end on the downward frame.
void SpritePerson::clearAction() {
    stopAllActions();
    runAction(engine::Sequence::create(
        createStandingAnimation({facingDown}, 0.05f), engine::DelayTime::create(1.0f), hop(60), engine::DelayTime::create(0.5f),
        hop(60), engine::DelayTime::create(0.5f), hop(60), engine::DelayTime::create(0.7f),
        createStandingAnimation({facingLeft, facingUp, facingRight, facingDown}, 0.05f, 2), hop(80), engine::DelayTime::create(1.0f)));
}

}  // namespace Qv
