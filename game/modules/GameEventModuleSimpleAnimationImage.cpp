/*
 * Plays a frame animation from an atlas over the dimmed stage and reports one of two events,
 * depending on what is touched. show loads the definition, registers its atlas, hangs the picture,
 * moves the close button under it and starts the frames. The dimming layer and the close button
 * are built once in init and kept between shows, while the picture is created by show and removed
 * by dismiss. The touch handlers read the event numbers from the definition that show stored last.
 */
#include "game/modules/GameEventModuleSimpleAnimationImage.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/CreateWithInit.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/modules/DefAnimationImage.h"
#include "game/modules/DefinitionFile.h"

namespace Qv {

namespace {
std::string atlasFile(int imageId) { return "animation_images_" + std::to_string(imageId) + ".plist"; }
}  // namespace

GameEventModuleSimpleAnimationImage* GameEventModuleSimpleAnimationImage::create() {
    return engine::createWithInit<GameEventModuleSimpleAnimationImage>();
}

bool GameEventModuleSimpleAnimationImage::init() {
    if (!GameEventModuleAbstract::init()) return false;
    addDimmingLayer();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    closeButton.build(this, tagClose, tagCloseOn, {0.5f, 1}, {visible.width * 0.5f, 0});
    return true;
}

void GameEventModuleSimpleAnimationImage::show(int group, int animationId) {
    def = DefAnimationImage::find(group, animationId);
    if (def.animationId <= 0) return;
    // The atlas has to be registered before createPicture and animate look up its frames by name.
    SpriteCacheCenter::getInstance()->registerPlist(atlasFile(def.imageId));

    // The picture is taken to hang down from imagePosition.y: with that at 400 and a height of
    // 240, the button's top edge lands at 160. Without a picture the button sits at 400 itself.
    float pictureBottom = imagePosition.y;
    engine::Sprite* picture = createPicture(group);
    if (picture) {
        hangPicture(picture, tagImage);
        pictureBottom -= picture->getContentSize().height;
    }
    closeButton.setPositionY(pictureBottom);
    // With no picture the module still opens, so the player can leave through the close button's
    // cancel event.
    if (picture) animate(picture);
    resume();
}

engine::Sprite* GameEventModuleSimpleAnimationImage::createPicture(int group) const {
    if (engine::SpriteFrame* frame = SpriteCacheCenter::getInstance()->getSpriteFrameWithName(def.defaultFrame))
        return engine::Sprite::createWithSpriteFrame(frame);
    engine::logWarning("missing-frame", "missing frame " + def.defaultFrame + " of " + atlasFile(def.imageId) + " named by " +
                       DefinitionFile::fileName(DefAnimationImage::table, group) + " (group " +
                       std::to_string(group) + "), animationId " + std::to_string(def.animationId));
    return nullptr;
}

void GameEventModuleSimpleAnimationImage::animate(engine::Sprite* picture) const {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : def.frames)
        frames.push_back(SpriteCacheCenter::getInstance()->getSpriteFrameWithName(name));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, def.delayPerUnit);
    animation->setRestoreOriginalFrame(def.restoreOriginalFrame);
    // A loop count of 0 or less repeats without end until dismiss stops it; a count of 3 plays the
    // frames three times and then ends.
    if (def.loops < 1) {
        picture->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    } else {
        animation->setLoops(static_cast<unsigned>(def.loops));
        picture->runAction(engine::Animate::create(animation));
    }
}

void GameEventModuleSimpleAnimationImage::dismiss() {
    if (engine::Node* picture = getChildByTag(tagImage)) {
        picture->stopAllActions();
        removeChild(picture);
    }
    suspend();
}

void GameEventModuleSimpleAnimationImage::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches,
                                                                engine::Event*) {
    const std::optional<engine::Vec2> point = firstTouchPoint(touches);
    closeButton.touchBegan(point);
    // The picture reacts as soon as the touch begins, while the close button waits for the
    // release, so a press on it can still be abandoned.
    if (point && hits(getChildByTag(tagImage), *point)) reportLaunch(def.eventId);
}

void GameEventModuleSimpleAnimationImage::respondOnTouchesEnded(const std::vector<engine::Touch*>& touches,
                                                                engine::Event*) {
    if (closeButton.touchEnded(firstTouchPoint(touches))) reportLaunch(def.cancelEventId);
}

void GameEventModuleSimpleAnimationImage::respondOnTouchesCancelled(const std::vector<engine::Touch*>&,
                                                                    engine::Event*) {
    closeButton.touchCancelled();
}

}  // namespace Qv
