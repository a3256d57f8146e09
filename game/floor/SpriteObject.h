#pragma once

#include "game/floor/SpriteAbstract.h"

namespace Qv {

// The sprite of an object: numbered frames "object_<imageId>_<frame>.png".
class SpriteObject : public SpriteAbstract {
public:
    // A sprite showing the record's default frame, anchored at its bottom-left corner; null
    // when that frame is not in the frame cache.
    static SpriteObject* create(const GameObjectDef& record);
    bool init(const GameObjectDef& record);
    using SpriteAbstract::init;

    // Shows frame n and makes it the current frame (a missing frame leaves the picture).
    void changeFrame(int n);
};

}  // namespace Qv
