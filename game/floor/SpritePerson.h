#pragma once

#include <vector>

#include "engine/actions/Animate.h"
#include "game/floor/Facing.h"
#include "game/floor/SpriteAbstract.h"

namespace Qv {

// The sprite of a person: four facing directions (Facing: 1 down, 2 up, 3 right, 4 left), each with a
// standing pose 1 and two walk poses 2 and 3, frames "object_<imageId>_<direction>_<pose>.png".
// Its current frame is the direction it faces.
class SpritePerson : public SpriteAbstract {
public:
    // A sprite standing in the record's default direction, anchored at its bottom-left corner;
    // null when that frame is not in the frame cache.
    static SpritePerson* create(const GameObjectDef& record);
    bool init(const GameObjectDef& record);
    using SpriteAbstract::init;

    // Stops every action and walks on the spot facing `direction`, forever: poses 2, 1, 3, 1 at
    // 0.3 s each. The stored direction is left as it is.
    void walk(int direction);
    // Makes `direction` the stored direction without changing the picture (a walk sets where
    // its walker will face when it stops).
    void setDirection(int direction) { currentFrame = direction; }
    // Faces `direction` standing still (every action stopped); it becomes the stored direction.
    void turn(int direction);
    // Shakes sideways, ending where it started: −3, `count` times +6 and −6, then +3 points,
    // 0.05 s each.
    void shake(unsigned int count);
    // A short dance of jumps and a spin, ending facing down; the stored direction is kept.
    void clearAction();

    // The animation of this person's frames facing `direction` in the given poses.
    engine::Animate* createPoseAnimation(int direction, const std::vector<int>& poses, float delayPerFrame,
                                         unsigned loops = 1) const;

private:
    // The animation of this person's standing pose in each of the given directions.
    engine::Animate* createStandingAnimation(const std::vector<int>& directions, float delayPerFrame,
                                             unsigned loops = 1) const;
};

}  // namespace Qv
