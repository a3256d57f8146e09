/*
 * Runs a cut-scene as a chain of numbered sequences. Initialisation lays out the pictures and
 * starts a timer that flickers the background; once the scene transition is over, the travellers
 * walk in and the opening message appears. From then on each closed message, and the end of the
 * dragon's swoop, calls runNextSequence, which leads back to runEventSequence. The last sequence
 * leaves through skip, the same exit the skip button uses. Pictures are found again by tag or
 * image id, and the chain goes on when one of them is missing.
 */
#include "game/cutscenes/Prologue3.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "engine/nodes/LayerColor.h"
#include "game/cutscenes/Prologue2.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScenePicture.h"
#include "game/scenes/Stage.h"
#include "game/sound/JukeBox.h"

namespace {

constexpr int zBackground = 200;
constexpr int zTower = 300;
constexpr int zCharacters = 400;
constexpr int zDragon = 500;
constexpr int zWhite = 900;
constexpr float groundY = 200;
constexpr float heroStopX = 96;
constexpr float travellersApart = 36;
constexpr float walkInSeconds = 3;
constexpr float dragonFrameSeconds = 0.2f;
constexpr unsigned int openingMessage = 53;
constexpr unsigned int roarEffect = 11;
constexpr const char* flickerKey = "bgStep";
constexpr float musicFadeSeconds = 2;
constexpr float sceneFadeSeconds = 6;

}  // namespace

Prologue3* Prologue3::create() { return engine::createWithInit<Prologue3>(); }

engine::Scene* Prologue3::createScene() { return sceneWithLayer(create()); }

bool Prologue3::init() {
    if (!MovieSceneAbstract::init()) return false;
    initDisplay();
    // The step looks the background up by tag on each tick, so the timer holds no pointer to it
    // and does nothing when that picture is absent.
    schedule([this](float elapsed) { bgStep(elapsed); }, 0.1f, flickerKey);
    return true;
}

void Prologue3::initDisplay() {
    MovieSceneAbstract::initDisplay();
    const float width = visibleSize.width;
    Qv::ScenePicture::add(this, "prologue3_bg_1.png", {0, 0}, {0, 0}, zBackground);
    // This picture lies one z-step above the first, so hiding it uncovers the other one; bgStep
    // relies on that to alternate the two.
    Qv::ScenePicture::add(this, "prologue3_bg_2.png", {0, 0}, {0, 0}, zBackground + 1, tagBackground);
    Qv::ScenePicture::add(this, "prologue3_tower.png", {1, 0}, {width, 0}, zTower, tagTower);
    if (engine::Sprite* dragon =
            Qv::ScenePicture::add(this, "prologue3_dragon_1.png", {0.5f, 0.5f},
                                  {width * 0.5f, visibleSize.height * 0.5f + 48}, zDragon, tagDragon))
        dragon->runAction(createPictureAnimate(
            {"prologue3_dragon_1.png", "prologue3_dragon_3.png", "prologue3_dragon_2.png", "prologue3_dragon_3.png"},
            dragonFrameSeconds));
    addCharacter(imageIdHero, Qv::facingRight, {-16, groundY}, zCharacters);
    // Starts at x = -16 - 36 = -52, behind the hero, who starts at -16.
    addCharacter(Prologue2::imageIdKodoraNoBoot, Qv::facingRight, {-16 - travellersApart, groundY}, zCharacters);
    addSkipMenu(tagSkip);
}

void Prologue3::onEnterTransitionDidFinish() {
    MovieSceneAbstract::onEnterTransitionDidFinish();
    enableMenu(true);
    for (unsigned int image : {imageIdHero, Prologue2::imageIdKodoraNoBoot}) {
        engine::Sprite* traveller = character(image);
        if (!traveller) continue;
        animateWalk(image, Qv::facingRight);
        // Both travellers move by the same 96 + 16 = 112, which keeps them 36 apart: the hero goes
        // from -16 to 96, the companion from -52 to 60. They turn to the tower only after the walk
        // has stopped. The message below does not wait for this.
        traveller->runAction(engine::Sequence::create(engine::MoveBy::create(walkInSeconds, {heroStopX + 16, 0}),
                                                      createStopWalk(), createTurnAnimate(image, Qv::facingUp)));
    }
    playMessage(openingMessage);
}

void Prologue3::bgStep(float) {
    if (engine::Node* background = getChildByTag(tagBackground)) background->setVisible(!background->isVisible());
}

void Prologue3::onMessageEnded(engine::Ref*) {
    // The old window goes first, because the next sequence may open its own.
    removeMessageWindow();
    runNextSequence(nullptr);
}

void Prologue3::runEventSequence(unsigned int number) {
    // Sequence n shows message 53 + n, so 1 gives 54 and 7 gives 60.
    if (number <= 7) {
        playMessage(static_cast<int>(openingMessage + number));
        return;
    }
    if (number == 8) runDragonSwoop();
    if (number == 9) runImpact();
}

void Prologue3::runDragonSwoop() {
    auto* dragon = dynamic_cast<engine::Sprite*>(getChildByTag(tagDragon));
    // Without a dragon there is no action whose end could continue the chain, so the step counts
    // as done at once; otherwise the scene would stop here.
    if (!dragon) {
        runNextSequence(nullptr);
        return;
    }
    // The frame animation has to end first, or it would soon replace the texture set below. The
    // dragon then speeds up towards (96 + 48, 200 + 72) = (144, 272), and the negative jump height
    // makes it dip to y 224 and come back.
    dragon->stopAllActions();
    dragon->setTexture("prologue3_dragon_2.png");
    dragon->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(1.0f, {heroStopX + 48, groundY + 72}), 2),
        engine::JumpBy::create(0.3f, {0, 0}, -48, 1), engine::CallFunc::create([this] { runNextSequence(nullptr); })));
}

void Prologue3::runImpact() {
    runAction(createShake(8));
    engine::LayerColor* white = engine::LayerColor::create({255, 255, 255, 0});
    auto leave = engine::CallFunc::create([this] {
        skip(nullptr);
        // Comes after skip because skip calls stopSE, which would cut this sound off.
        Qv::JukeBox::getInstance()->playSE(roarEffect);
    });
    if (!white) {
        // With no layer to carry the fade, the scene leaves at once rather than staying on its
        // last picture.
        runAction(leave);
        return;
    }
    addChild(white, zWhite);
    white->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f), leave));
}

void Prologue3::skip(engine::Ref*) {
    // The button and the last sequence both end here; when beginSkip refuses, no second fade is
    // started.
    if (!beginSkip()) return;
    unscheduleAllCallbacks();
    enableMenu(false);
    Qv::JukeBox::getInstance()->stopSE();
    Qv::SceneFade::withMusicFadeOut(Stage::createScene(firstFloor), musicFadeSeconds, sceneFadeSeconds);
}
