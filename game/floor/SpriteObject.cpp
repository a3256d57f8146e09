/*
 * Shows an object's numbered frames, looking each one up in the frame cache by the name its record
 * builds.
 */
#include "game/floor/SpriteObject.h"

#include "engine/core/CreateWithInit.h"
#include "game/hud/SpriteCacheCenter.h"

namespace Qv {

SpriteObject* SpriteObject::create(const GameObjectDef& record) { return engine::createWithInit<SpriteObject>(record); }

bool SpriteObject::init(const GameObjectDef& record) {
    return initWithDef(record, SpriteCacheCenter::getInstance()->getSpriteFrameWithName(
                                   record.objectFrameName(record.defaultFrame)));
}

void SpriteObject::changeFrame(int n) {
    // The number is stored before the lookup, so getCurrentFrame returns n even when the frame is
    // missing.
    currentFrame = n;
    setSpriteFrame(SpriteCacheCenter::getInstance()->getSpriteFrameWithName(def.objectFrameName(n)));
}

}  // namespace Qv
