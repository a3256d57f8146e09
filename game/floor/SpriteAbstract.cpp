/*
 * Holds what objects and persons share: setup from a record, and walks run as one tagged action.
 * The tag is how isMoving finds the walk again, so a jump, which is not given that tag, does not
 * count as moving.
 */
#include "game/floor/SpriteAbstract.h"

#include "engine/actions/JumpBy.h"

namespace Qv {

bool SpriteAbstract::initWithDef(const GameObjectDef& record, engine::SpriteFrame* frame) {
    // A null frame fails before the record is copied.
    if (frame == nullptr || !engine::Sprite::init(frame)) return false;
    setAnchorPoint({0, 0});
    def = record;
    currentFrame = record.defaultFrame;
    return true;
}

void SpriteAbstract::jump(float height) { runAction(engine::JumpBy::create(0.2f, {0, 0}, height, 1)); }

bool SpriteAbstract::isMoving() const {
    const engine::Action* walk = getActionByTag(tagMoveAction);
    return walk != nullptr && !walk->isDone();
}

void SpriteAbstract::move(engine::FiniteTimeAction* sequence) {
    if (sequence == nullptr || isMoving()) return;
    stopAllActions();
    sequence->setTag(tagMoveAction);
    runAction(sequence);
}

}  // namespace Qv
