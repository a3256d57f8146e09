/*
 * Builds an animation from its frames and timing, turning a negative delay into 0.
 */
#include "engine/actions/Animation.h"

#include <algorithm>

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    auto* animation = autoreleased(new Animation());
    // Skipped nulls take no time: three entries with one null at 0.1 s each last 0.2 s.
    for (SpriteFrame* frame : frames)
        if (frame) animation->frames_.emplace_back(frame);
    animation->delayPerUnit_ = std::max(0.0f, delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

}  // namespace engine
