/*
 * Asks the player to rate the game and offers two buttons, one opening the store and one leaving
 * for the title. The music is preloaded while the scene is built and starts only when the
 * transition into it has finished. The layout hangs from the top: the picture is placed first and
 * both buttons are stacked from its lower edge.
 */
#include "game/scenes/Review.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/CreateWithInit.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameLinks.h"
#include "game/platform/OSHandler.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScreenMenu.h"
#include "game/scenes/Title.h"
#include "game/sound/JukeBox.h"

namespace {

constexpr const char* reviewMusic = "bgm_review.mp3";
constexpr int zPicture = 200;
constexpr int zMenu = 500;
constexpr float backAbovePicture = 40;
constexpr float reviewAboveBack = 24;
constexpr float titleFadeSeconds = 8.0f;

}  // namespace

Review* Review::create() { return engine::createWithInit<Review>(); }

engine::Scene* Review::createScene() { return sceneWithLayer(create()); }

bool Review::init() {
    if (!SceneAbstract::init()) return false;
    initSound();
    initDisplay();
    return true;
}

void Review::onEnterTransitionDidFinish() {
    SceneAbstract::onEnterTransitionDidFinish();
    engine::AudioEngine::getInstance().playMusic(reviewMusic, true);
}

void Review::initSound() { engine::AudioEngine::getInstance().preloadMusic(reviewMusic); }

void Review::initDisplay() {
    SceneAbstract::initDisplay();
    const float centre = visibleSize.width * 0.5f;
    // Starts as the picture's top edge and becomes its bottom edge once the height is taken off.
    // With a screen of 568, an inset of 20 and a picture of 400 it goes from 532 to 132.
    float pictureY = visibleSize.height - topInset - pictureGap;
    if (engine::Sprite* picture = engine::Sprite::create("review_bg.png")) {
        pictureY -= picture->getContentSize().height;
        picture->setAnchorPoint({0.5f, 0});
        picture->setPosition(centre, pictureY);
        addChild(picture, zPicture);
    }
    engine::MenuItemImage* review = engine::MenuItemImage::create("review_button_do_off.png", "review_button_do_on.png",
                                                                  [this](engine::Ref* sender) { onReview(sender); });
    engine::MenuItemImage* back =
        engine::MenuItemImage::create("review_button_cancel_off.png", "review_button_cancel_on.png",
                                      [this](engine::Ref* sender) { onTitle(sender); });
    const float backY = pictureY + backAbovePicture;
    if (back) {
        back->setAnchorPoint({0.5f, 0});
        back->setPosition(centre, backY);
    }
    if (review) {
        review->setAnchorPoint({0.5f, 0});
        // Stacked on the back button: from 132, back sits at 172, and with a height of 44 this one
        // sits at 172 + 44 + 24 = 240. Without a back button its height counts as 0.
        review->setPosition(centre, backY + (back ? back->getContentSize().height : 0) + reviewAboveBack);
    }
    if (engine::Menu* menu = Qv::ScreenMenu::create({review, back})) addChild(menu, zMenu, tagMenu);
}

// The menu stays enabled, so the button works again when the player returns.
void Review::onReview(engine::Ref*) { Qv::OSHandler::openUrl(Qv::GameLinks::get().storeUrl.c_str()); }

void Review::onTitle(engine::Ref*) {
    // Blocks further taps during the eight-second fade.
    Qv::ScreenMenu::setEnabled(this, tagMenu, false);
    unscheduleAllCallbacks();
    Qv::JukeBox::getInstance()->stopBGM();
    Qv::SceneFade::to(Title::createScene(), titleFadeSeconds);
}
