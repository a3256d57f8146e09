/*
 * Runs the game frame by frame: queued input, timers and actions act on the current scene, then a
 * pending scene change is applied and the draw list marked stale. Scene changes pass through
 * nextScene_, and either runningScene_ or transition_ holds what is on screen. Scenes leave
 * through exitScene, which flags the frame so that unused pictures are released at its end.
 * Settings feed updateViewport, whose result maps touches to design points and starts each draw
 * list.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/backend/sdl/media/SdlTextRasteriser.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventTouch.h"
#include "engine/nodes/LabelTextureCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"

namespace engine {

Director& Director::getInstance() {
    static Director* director = new Director();  // never destroyed: nodes may outlive main
    return *director;
}

// Computes the viewport from the default settings, so it is usable before any size is set.
Director::Director() { updateViewport(); }

void Director::setFrameSize(int width, int height) {
    // A size of zero or less becomes 1 pixel, which keeps the viewport scales above zero.
    settings_.frameSize = {static_cast<float>(std::max(1, width)),
                           static_cast<float>(std::max(1, height))};
    updateViewport();
}

void Director::setContentScaleFactor(float factor) {
    if (factor <= 0) {
        logError("bad-call", "setContentScaleFactor: the factor must be positive");
        return;
    }
    settings_.contentScaleFactor = factor;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // The design size divides the frame size in updateViewport, so zero must not get through.
    if (width <= 0 || height <= 0) {
        logError("bad-call", "setDesignResolutionSize: the size must be positive");
        return;
    }
    settings_.designSize = {width, height};
    settings_.policy = policy;
    updateViewport();
}

void Director::updateViewport() {
    const Size frame = settings_.frameSize;
    const Size design = settings_.designSize;
    viewport_.frameWidth = static_cast<int>(frame.width);
    viewport_.frameHeight = static_cast<int>(frame.height);
    viewport_.scaleX = frame.width / design.width;
    viewport_.scaleY = frame.height / design.height;
    viewport_.offsetX = 0;
    viewport_.offsetY = 0;
    // ShowAll uses the smaller scale on both axes and centres the rest: a 640x960 design in a
    // 1280x960 frame has scales 2 and 1, so it takes 1 and gets offsetX (1280 - 640) * 0.5 = 320.
    // Otherwise each axis keeps its own scale.
    if (settings_.policy == ResolutionPolicy::ShowAll) {
        const float scale = std::min(viewport_.scaleX, viewport_.scaleY);
        viewport_.scaleX = viewport_.scaleY = scale;
        viewport_.offsetX = (frame.width - design.width * scale) * 0.5f;
        viewport_.offsetY = (frame.height - design.height * scale) * 0.5f;
    }
}

void Director::drawScene(float dt) {
    if (!settings_.animating) return;
    // The clock moves first, so input, timers and actions of this frame all see the new time.
    clock_.advance(dt);
    ++totalFrames_;
    dispatchInput();
    scheduler_.update();
    actionManager_.update();
    applySceneChange();
    drawListStale_ = true;
    // Drained before the pictures are released, since objects waiting in the pool may hold the
    // last references to them.
    AutoreleasePool::getInstance().drain();
    if (sceneLeft_) releaseUnusedPictures();
}

// Once a scene has gone, the pictures only it showed are let go: atlases and images are
// decoded again when a later scene asks for them.
void Director::releaseUnusedPictures() {
    sceneLeft_ = false;
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    TextureCache::getInstance().removeUnusedTextures();
    LabelTextureCache::getInstance().removeUnusedTextures();
}

void Director::runWithScene(Scene* scene) {
    // With a scene or transition already active, this acts as replaceScene and waits for the next
    // frame.
    if (runningScene_ || transition_) {
        replaceScene(scene);
        return;
    }
    if (!scene) {
        logError("bad-call", "runWithScene: null scene");
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("bad-call", "replaceScene: null scene");
        return;
    }
    // Only the latest request is kept: a second call before the change is applied replaces the
    // first scene, which then never enters.
    nextScene_ = scene;
}

Scene* Director::getRunningScene() const {
    return transition_ ? transition_->getInScene() : runningScene_.get();
}

void Director::exitScene(Scene* scene) {
    if (!scene) return;
    // The exit hooks may drop other references to the scene, so one is held until cleanup has
    // returned.
    const RefPtr<Scene> keepAlive(scene);
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    sceneLeft_ = true;
}

void Director::applySceneChange() {
    // Moving the request out empties nextScene_ first, so a replaceScene made from a scene's hooks
    // is kept for the next frame.
    const RefPtr<Scene> next = std::move(nextScene_);
    // A running transition is finished before the new scene starts, so runningScene_ is its
    // incoming scene and becomes the one replaced below.
    if (transition_ && (transition_->isFinished() || next)) finishTransition();
    if (!next) return;
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        transition_ = transition;
        // The outgoing scene is passed on before runningScene_ lets go of it; from here until the
        // transition finishes, runningScene_ is null.
        transition->start(runningScene_.get());
        runningScene_ = nullptr;
        return;
    }
    exitScene(runningScene_.get());
    // Set before onEnter, so getRunningScene() already returns the new scene inside its hooks.
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
    const RefPtr<TransitionScene> transition = std::move(transition_);
    // Read before the exits below; false means the transition was cut short, and the incoming
    // scene then gets no onEnterTransitionDidFinish.
    const bool finished = transition->isFinished();
    exitScene(transition->getOutScene());
    exitScene(transition.get());
    runningScene_ = transition->getInScene();
    if (finished && runningScene_) runningScene_->onEnterTransitionDidFinish();
}

void Director::handleInput(const InputEvent& event) { inputQueue_.push_back(event); }

void Director::dispatchInput() {
    std::vector<InputEvent> events;
    // Swapping the queue out lets listeners queue events while this loop runs; those wait for the
    // next frame.
    events.swap(inputQueue_);
    for (const InputEvent& event : events) {
        switch (event.type) {
            case InputEvent::Type::TouchBegan:
            case InputEvent::Type::TouchMoved:
            case InputEvent::Type::TouchEnded:
            case InputEvent::Type::TouchCancelled:
                dispatchTouch(event);
                break;
            case InputEvent::Type::BackKey:
                if (!transition_) {
                    EventKeyboard key(KeyCode::Back, false);
                    eventDispatcher_.dispatchEvent(key, runningScene_.get());
                }
                break;
            case InputEvent::Type::Quit:
            case InputEvent::Type::Background:
            case InputEvent::Type::Foreground:
                break;  // the host handles these itself
        }
    }
}

void Director::dispatchTouch(const InputEvent& event) {
    const Vec2 location = viewport_.pointFromPixel(event.pixelX, event.pixelY);
    RefPtr<Touch> touch;
    EventTouch::EventCode code = EventTouch::EventCode::Began;
    if (event.type == InputEvent::Type::TouchBegan) {
        // The pool drops the creator's reference at the end of the frame, while touches_ keeps the
        // touch alive until it ends or is cancelled.
        touch = autoreleased(new Touch(event.touchId, location));
        touches_[event.touchId] = touch;
    } else {
        auto found = touches_.find(event.touchId);
        if (found == touches_.end()) return;  // no touch began with that id
        touch = found->second;
        touch->moveTo(location);
        if (event.type == InputEvent::Type::TouchMoved) {
            code = EventTouch::EventCode::Moved;
        } else {
            code = event.type == InputEvent::Type::TouchEnded ? EventTouch::EventCode::Ended
                                                              : EventTouch::EventCode::Cancelled;
            // The local reference keeps the touch alive for the dispatch below after the map has
            // let go of it.
            touches_.erase(found);
        }
    }
    // Checked only after touches_ is up to date, so a touch that ends during a transition is still
    // forgotten, and one held through it can be reported afterwards.
    if (transition_) return;
    EventTouch touchEvent(code, {touch.get()});
    eventDispatcher_.dispatchEvent(touchEvent, runningScene_.get());
}

const DrawList& Director::getDrawList() {
    // Repeated calls between frames reuse the same list.
    if (drawListStale_) buildDrawList();
    return drawList_;
}

void Director::buildDrawList() {
    drawListStale_ = false;
    drawListBuilder_.begin(viewport_);
    // During a transition the transition scene is the root, as runningScene_ is null then.
    Node* root = transition_ ? static_cast<Node*>(transition_.get()) : runningScene_.get();
    if (root) root->visit(drawListBuilder_, AffineTransform::identity(), 255);
}

void Director::reset() {
    inputQueue_.clear();
    touches_.clear();
    // Dropped before the teardown, so a scene that was only requested never enters.
    nextScene_ = nullptr;
    // Finishing the transition makes its incoming scene the running one, which the next step then
    // exits. Scenes leave while timers, actions and listeners still exist, so their exit hooks can
    // use them.
    if (transition_) finishTransition();
    exitScene(runningScene_.get());
    runningScene_ = nullptr;
    // Lets go of objects still waiting in the pool before the timers, actions and caches are
    // emptied.
    AutoreleasePool::getInstance().drain();
    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();
    eventDispatcher_.clear();
    drawListBuilder_.begin(Viewport());
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    LabelTextureCache::getInstance().clear();
    SdlTextRasteriser::closeFonts();
    settings_ = Settings();
    // The viewport is derived from the settings, so it is computed again once they are back to
    // their defaults.
    updateViewport();
    clock_.reset();
    totalFrames_ = 0;
    // exitScene may have set this above; the caches are already empty, so the next frame has
    // nothing to release.
    sceneLeft_ = false;
    drawListStale_ = false;
    // Catches objects handed to the pool during the steps since the first drain.
    AutoreleasePool::getInstance().drain();
}

}  // namespace engine
