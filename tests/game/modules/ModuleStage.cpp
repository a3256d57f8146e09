/*
 * Sets up the director, audio and scene before a module is added, and connects responders to the
 * touch dispatcher. The module positions are static members shared by all instances, so each new
 * stage writes them again for its own height.
 */
#include "ModuleStage.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "game/modules/GameEventModuleAbstract.h"
#include "game/modules/GameEventModuleConfirm.h"
#include "game/modules/GameEventModuleShop.h"

namespace moduletest {

ModuleStage::ModuleStage(int frameHeight) : harness(640, frameHeight) {
    engine::Director& director = engine::Director::getInstance();
    director.setContentScaleFactor(2);
    director.setDesignResolutionSize(320, static_cast<float>(frameHeight) / 2, engine::ResolutionPolicy::ShowAll);
    engine::AudioEngine::setInstance(nullptr);
    scene = engine::Scene::create();
    director.runWithScene(scene);

    // A 960-pixel frame is 480 points high and gets no inset: 480 - 40 = 440. One of 1136 pixels
    // is 568 points high: 568 - (64 + 40) = 464.
    const float topInset = height() > 480 ? 64 : 0;
    const float floorTop = height() - (topInset + headerHeight);
    Qv::GameEventModuleAbstract::imagePosition = {160, floorTop};
    Qv::GameEventModuleConfirm::bgPosition = {312, floorTop};
    Qv::GameEventModuleShop::bgPosition = {160, floorTop};
}

ModuleStage::~ModuleStage() { engine::AudioEngine::setInstance(nullptr); }

float ModuleStage::height() const { return engine::Director::getInstance().getVisibleSize().height; }

void ModuleStage::becomeResponder(Qv::Respondable* responder) {
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    responder->becomeResponder(listener);
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
}

}  // namespace moduletest
