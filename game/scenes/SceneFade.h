#pragma once

#include <functional>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace Qv {

// The scene changes of the front door: a fade from the running scene into the next one,
// optionally with the music faded out on the next scene's layer (which outlives the change).
class SceneFade {
public:
    // Replaces the running scene with `next` through a fade of `seconds`; null does nothing.
    static void to(engine::Scene* next, float seconds);
    // Fades the music out over `musicSeconds` (the sound player's fade time) on the next
    // scene's layer, running `afterMusic` (if any) when it has ended, then fades into `next`.
    static void withMusicFadeOut(engine::Scene* next, float musicSeconds, float sceneSeconds,
                                 std::function<void()> afterMusic = nullptr);
    // The layer of a scene made by a createScene (its first child), or null.
    static engine::Node* layerOf(engine::Scene* scene);
};

}  // namespace Qv
