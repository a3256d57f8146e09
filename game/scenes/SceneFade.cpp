/*
 * Changes scenes through a fade and can tie a fade-out of the music to the arriving scene.
 */
#include "game/scenes/SceneFade.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "game/sound/JukeBox.h"

namespace Qv {

void SceneFade::to(engine::Scene* next, float seconds) {
    if (!next) return;
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(seconds, next));
}

void SceneFade::withMusicFadeOut(engine::Scene* next, float musicSeconds, float sceneSeconds,
                                 std::function<void()> afterMusic) {
    engine::Node* holder = layerOf(next);
    // A scene without a layer stops everything: neither the music nor the running scene changes.
    if (!holder) return;
    JukeBox* jukeBox = JukeBox::getInstance();
    // An empty function must not be handed over as a callback, since calling one throws.
    if (afterMusic)
        jukeBox->fadeOutBGM(holder, musicSeconds, std::move(afterMusic));
    else
        jukeBox->fadeOutBGM(holder, musicSeconds);
    to(next, sceneSeconds);
}

engine::Node* SceneFade::layerOf(engine::Scene* scene) {
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

}  // namespace Qv
