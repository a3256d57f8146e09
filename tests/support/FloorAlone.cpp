/*
 * Shows one floor in a scene of its own and makes it the receiver of touches. The floor is entered
 * through static calls, fetched back as the current instance, then handed to the director in a new
 * scene.
 */
#include "tests/support/FloorAlone.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/floor/GameFloorAbstract.h"

namespace testsupport {

engine::RefPtr<engine::EventListenerTouchAllAtOnce> showFloorAlone(int number, unsigned int fromFloor,
                                                                   Qv::GameFloorDelegate* delegate) {
    Qv::GameFloorAbstract::enter(number, fromFloor);
    Qv::GameFloorAbstract* floor = Qv::GameFloorAbstract::getInstance();
    // The scene and listeners are still untouched here, so a failed enter changes neither.
    if (!floor) return nullptr;
    floor->render();
    floor->setDefaultBlock();
    floor->setFloorDelegate(delegate);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(floor, 200);
    engine::Director& director = engine::Director::getInstance();
    if (director.getRunningScene() == nullptr)
        director.runWithScene(scene);
    else
        director.replaceScene(scene);
    engine::EventDispatcher& dispatcher = director.getEventDispatcher();
    // Clearing has to come before the registration below, or the floor's own listener would be
    // dropped too.
    dispatcher.removeAllEventListeners();
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener = engine::EventListenerTouchAllAtOnce::create();
    floor->becomeResponder(listener.get());
    dispatcher.addEventListenerWithFixedPriority(listener.get(), 1);
    return listener;
}

}  // namespace testsupport
