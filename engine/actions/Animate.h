#pragma once

#include <cstddef>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Sprite;

// Shows the frames of an animation on a sprite, one after the other, for all its loops; on a
// node that is not a sprite it only takes its time.
class Animate : public ActionInterval {
public:
    // Null when `animation` is null.
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> originalFrame_;
    size_t shownIndex_ = 0;
    bool anyShown_ = false;
};

}  // namespace engine
