#pragma once

#include "engine/nodes/Scene.h"
#include "game/app/SceneAbstract.h"

// The first scene: the splash picture for three seconds after the scene has faded in, then
// the hand-over to the title. It has no strips.
class Splash : public Qv::SceneAbstract {
public:
    // Seconds the splash stays after its entering transition.
    static constexpr float showSeconds = 3.0f;
    // Length of the fade into the title.
    static constexpr float fadeSeconds = 1.0f;

    static Splash* create();
    static engine::Scene* createScene();
    // The scene base's creation, then the centred splash picture.
    bool init() override;
    // Schedules txToTitle once, after showSeconds.
    void onEnterTransitionDidFinish() override;
    // Replaces the running scene with the title through a fade; the argument is ignored.
    void txToTitle(float elapsed);
};
