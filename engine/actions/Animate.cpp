/*
 * Maps progress to a frame index across all loops and sets the sprite's frame only when that index
 * changes. The original frame is saved at start and, if the animation asks for it, put back in
 * stop(), so an early stop restores it too.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return animation ? autoreleased(new Animate(animation)) : nullptr;
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(animation->getLoops())),
      animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    anyShown_ = false;
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_)
        sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(double t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const double shown = static_cast<double>(frames.size()) * animation_->getLoops();
    // With 4 frames and 2 loops, t = 0.6 gives floor(4.8) = 4, which is index 0 of the second
    // loop. At t = 1 the minimum holds the step at 7, the last frame.
    const auto step = static_cast<size_t>(std::min(shown - 1, std::floor(t * shown)));
    const size_t index = step % frames.size();
    if (anyShown_ && index == shownIndex_) return;
    anyShown_ = true;
    shownIndex_ = index;
    sprite_->setSpriteFrame(frames[index].get());
}

}  // namespace engine
