/*
 * Plays an epilogue as a chain of numbered sequences. The hero's entrance starts the chain,
 * runEventSequence stages each number, and each stage ends by asking runNextSequence for the next:
 * from the last action of an animation, from onMessageEnded, or from the player's tap on the boot.
 * The last sequence and the skip menu both leave through skip. The tap listener lives outside the
 * node tree, so the code removes it on every way out.
 */
#include "game/cutscenes/AfterCredit.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/Touch.h"
#include "game/floor/Facing.h"
#include "game/platform/OSHandler.h"
#include "game/scenes/Review.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScenePicture.h"
#include "game/sound/JukeBox.h"

namespace {

// Drawn in rising order: the credits picture, the epilogue picture over it, the boot, and the hero
// in front of the boot.
constexpr int zBackground = 100;
constexpr int zEpilogueBg = 200;
constexpr int zBoot = 400;
constexpr int zHero = 500;
constexpr float groundY = 230;
// Sequences 1, 5 and 7 play this message and the two after it: 61, 62 and 63.
constexpr unsigned int firstMessage = 61;
// Must stay the number of the case that calls waitForBootTap, or the tap handler will refuse every
// tap.
constexpr unsigned int bootSequence = 3;
constexpr float sceneFadeSeconds = 8;

}  // namespace

AfterCredit* AfterCredit::create() { return engine::createWithInit<AfterCredit>(); }

engine::Scene* AfterCredit::createScene() { return sceneWithLayer(create()); }

bool AfterCredit::init() {
    if (!MovieSceneAbstract::init()) return false;
    initDisplay();
    return true;
}

void AfterCredit::addEpilogueBackdrop(MovieSceneAbstract* scene) {
    const engine::Size size = scene->getVisibleSize();
    Qv::ScenePicture::add(scene, "credit_bg.png", {0.5f, 0.5f}, {size.width / 2, size.height / 2}, zBackground);
    // Only this picture gets a tag, because sequence 9 looks it up to move it; the credits picture
    // behind it stays still.
    Qv::ScenePicture::add(scene, "after_credit_bg.png", {0, 0}, {0, -12}, zEpilogueBg, tagBg);
}

void AfterCredit::initDisplay() {
    MovieSceneAbstract::initDisplay();
    addSkipMenu(tagSkip);
    addEpilogueBackdrop(this);
    addCharacter(imageIdHero, Qv::facingLeft, {visibleSize.width, groundY}, zHero);
    animateWalk(imageIdHero, Qv::facingLeft);
}

void AfterCredit::onEnterTransitionDidFinish() {
    MovieSceneAbstract::onEnterTransitionDidFinish();
    enableMenu(true);
    engine::Sprite* hero = character(imageIdHero);
    // Without a hero there is no action to carry the closing call, so the chain is started
    // directly.
    if (!hero) {
        runNextSequence(nullptr);
        return;
    }
    // He stops left of the middle by half his width: on a screen 320 wide, a hero 40 wide moves
    // 180 points, from x 320 to 140. The walk is stopped before the turn so that its frames do not
    // replace the new pose.
    hero->runAction(engine::Sequence::create(
        engine::MoveBy::create(3, {-(visibleSize.width / 2 + hero->getContentSize().width / 2), 0}),
        engine::DelayTime::create(0.5f), createStopWalk(), createTurnAnimate(imageIdHero, Qv::facingDown),
        engine::DelayTime::create(2), engine::CallFunc::create([this] { runNextSequence(nullptr); })));
}

void AfterCredit::onExit() {
    // The listener was registered by priority with no node given, and its closure points to this
    // scene, so it has to be taken off when the scene leaves.
    removeBootListener();
    MovieSceneAbstract::onExit();
}

void AfterCredit::onMessageEnded(engine::Ref*) {
    removeMessageWindow();
    runNextSequence(nullptr);
}

void AfterCredit::runEventSequence(unsigned int number) {
    engine::Sprite* hero = character(imageIdHero);
    const auto next = [this] { return engine::CallFunc::create([this] { runNextSequence(nullptr); }); };
    switch (number) {
        case 1: playMessage(firstMessage); break;
        case 2: dropBoot(); break;
        case 3: waitForBootTap(); break;
        case 4:
            // Undoes what waitForBootTap did to the menu in the sequence before.
            if (engine::Node* menu = getChildByTag(tagMenu)) menu->setVisible(true);
            enableMenu(true);
            if (!hero) return runNextSequence(nullptr);
            animateWalk(imageIdHero, Qv::facingRight);
            // The boot rests 20 points right of two thirds of the width, after its hop in
            // dropBoot, and the hero stops one hero's width short of it. With a screen 320 wide
            // and a hero 40 wide, the boot is at x 233 and he stops at 193.
            hero->runAction(engine::Sequence::create(
                engine::MoveTo::create(2, {visibleSize.width * 2 / 3 + 20 - hero->getContentSize().width, groundY}),
                createStopWalk(), createTurnAnimate(imageIdHero, Qv::facingRight), engine::DelayTime::create(1), next()));
            break;
        case 5: playMessage(firstMessage + 1); break;
        case 6: runAction(engine::Sequence::create(engine::DelayTime::create(2), next())); break;
        case 7: playMessage(firstMessage + 2); break;
        case 8:
            if (!hero) return runNextSequence(nullptr);
            // He looks at the boot, at the sky, at the boot again, and turns for home.
            hero->runAction(engine::Sequence::create(
                engine::DelayTime::create(2),
                createFrameAnimate({"object_0_5_3.png", "object_0_5_3.png", "object_0_5_1.png", "object_0_5_1.png",
                                    "object_0_5_2.png", "object_0_5_2.png", "object_0_5_1.png", "object_0_5_1.png",
                                    "object_0_5_3.png", "object_0_5_3.png", "object_0_2_1.png"},
                                   1),
                next()));
            break;
        case 9:
            animateWalk(imageIdHero, Qv::facingUp);
            // The ground and the boot sink together, 132 points in six seconds, so the boot keeps
            // its place on the ground. The hero sinks only 12 + 88 = 100 points in the same time,
            // which makes him seem to walk 32 points up the picture.
            for (int tag : {tagBg, tagBoot})
                if (engine::Node* node = getChildByTag(tag)) node->runAction(engine::MoveBy::create(6, {0, -132}));
            if (!hero) return skip(nullptr);
            // skip is called after the first two seconds, with four seconds of movement still
            // queued behind it, so the fade does not wait for the walk to end.
            hero->runAction(engine::Sequence::create(engine::MoveBy::create(2, {0, -12}), createStopWalk(),
                                                     engine::CallFunc::create([this] { skip(nullptr); }),
                                                     engine::MoveBy::create(4, {0, -88})));
            break;
        default: break;
    }
}

void AfterCredit::dropBoot() {
    engine::Sprite* boot = Qv::ScenePicture::add(this, "prologue2_boot.png", {0.5f, 0},
                                                 {visibleSize.width * 2 / 3, visibleSize.height}, zBoot, tagBoot);
    if (!boot) return runNextSequence(nullptr);
    // The boot falls for 0.8 seconds, tips by 45 degrees at once on landing, hops 20 points to the
    // right and turns back by the same 45, so it ends upright. The pause of two seconds comes
    // before the sequence that accepts the tap.
    boot->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.8f, {visibleSize.width * 2 / 3, groundY}), engine::RotateBy::create(0, 45),
        engine::CallFunc::create([] { Qv::JukeBox::getInstance()->playSE(6); }),
        engine::JumpBy::create(0.4f, {20, 0}, 40, 1), engine::RotateBy::create(0.1f, -45), engine::DelayTime::create(2),
        engine::CallFunc::create([this] { runNextSequence(nullptr); })));
}

void AfterCredit::waitForBootTap() {
    // The menu is hidden and disabled so that the only thing left to tap is the boot; sequence 4
    // brings it back.
    if (engine::Node* menu = getChildByTag(tagMenu)) menu->setVisible(false);
    enableMenu(false);
    // An earlier listener must leave the dispatcher before the member is overwritten, since the
    // member is the only handle for removing it.
    removeBootListener();
    bootListener = engine::EventListenerTouchAllAtOnce::create();
    bootListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        const engine::Node* boot = getChildByTag(tagBoot);
        // A touch counts only during the boot sequence, and only the first touch of the group is
        // looked at. One that misses the boot leaves the listener in place, so the player can try
        // again.
        if (sequenceCounter != bootSequence || touches.empty() || !touches.front() || !boot) return;
        if (!boot->getBoundingBox().containsPoint(touches.front()->getLocation())) return;
        removeBootListener();
        runNextSequence(nullptr);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(bootListener.get(), 1);
}

void AfterCredit::removeBootListener() {
    if (!bootListener) return;
    // The dispatcher is told first, while the reference still keeps the listener alive. Clearing
    // the member also turns waitsForBootTap false.
    engine::Director::getInstance().getEventDispatcher().removeEventListener(bootListener.get());
    bootListener = nullptr;
}

void AfterCredit::skip(engine::Ref*) {
    // The skip menu and the last sequence can both arrive here; when beginSkip refuses, neither
    // the achievement nor the fade is requested again.
    if (!beginSkip()) return;
    enableMenu(false);
    removeBootListener();
    Qv::OSHandler::gameCenterAchievementSubmit("end_1", 100.0);
    Qv::SceneFade::to(Review::createScene(), sceneFadeSeconds);
}
