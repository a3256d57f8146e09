#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

// The frames of a frame animation: each shown for `delayPerUnit` seconds, the whole run
// played `loops` times (at least once), and whether the sprite gets its original frame back
// when the animation ends.
class Animation : public Ref {
public:
    // Null entries of `frames` are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);

    // The frames in the order shown, and the timing settings.
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    // How many runs through the frames (at least one).
    void setLoops(unsigned loops) { loops_ = loops < 1 ? 1 : loops; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // Length of one run through the frames, in seconds.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
