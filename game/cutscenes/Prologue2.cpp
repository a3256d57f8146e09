/*
 * Plays a chain of eighteen numbered sequences made of message windows and sprite animation. Once
 * the travellers have walked in, runNextSequence calls runEventSequence, which opens a message or
 * starts one of the run methods. A message comes back through onMessageEnded, an animated sequence
 * usually through a CallFunc at the end of its actions, and both call runNextSequence again. One
 * such call per sequence keeps the chain in step: a missing one stalls it, a second one skips
 * ahead. Sprites are found by tag instead of being kept in fields, so later sequences rely on the
 * tags set earlier.
 */
#include "game/cutscenes/Prologue2.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CreateWithInit.h"
#include "engine/nodes/LayerColor.h"
#include "game/cutscenes/Prologue3.h"
#include "game/scenes/SceneFade.h"
#include "game/scenes/ScenePicture.h"
#include "game/sound/JukeBox.h"

namespace {

constexpr int zBackground = 100;
constexpr int zDragon = 400;
constexpr int zSmallDragon = 410;
// Above both dragons and below the characters, so the boot flies in front of the dragon but starts
// from behind Kodora.
constexpr int zBoot = 450;
constexpr int zCharacters = 500;
constexpr int zWhiteFlash = 700;
// The lightning flashes the whole screen only faintly (under a tenth of its brightness): the
// flashes come several in a second, and a brighter full-screen flicker is a photosensitivity
// hazard. The bolts drawn into the storm backgrounds carry the lightning.
constexpr uint8_t flashCeiling = 24;
constexpr float groundY = 210;
constexpr float kodoraBehind = 40;
constexpr float walkInSeconds = 3;
constexpr float dragonFrameSeconds = 0.2f;
constexpr unsigned int dragonMusic = 3;
constexpr unsigned int wingEffect = 9;
constexpr unsigned int roarEffect = 11;
constexpr const char* dragSoundKey = "repeatDragSound";
constexpr float sceneFadeSeconds = 2.5f;

// The messages of the sequences that only play a message (0: the sequence does more).
int messageOfSequence(unsigned int number) {
    // Sequences 4, 11, 14, 15, 16 and 18 give 0. Number 14 does play a message, 51, but from
    // runDragonTakesOff, because the dragon changes its picture at the same moment.
    switch (number) {
    case 1: return 40;
    case 2: return 41;
    case 3: return 42;
    case 5: return 43;
    case 6: return 44;
    case 7: return 45;
    case 8: return 46;
    case 9: return 47;
    case 10: return 48;
    case 12: return 49;
    case 13: return 50;
    case 17: return 52;
    default: return 0;
    }
}

}  // namespace

Prologue2* Prologue2::create() { return engine::createWithInit<Prologue2>(); }

engine::Scene* Prologue2::createScene() { return sceneWithLayer(create()); }

bool Prologue2::init() {
    if (!MovieSceneAbstract::init()) return false;
    initDisplay();
    return true;
}

// With a visible size of 320 by 480 and a topInset of 50 this is (160, 320). The small dragon and
// the boot aim at offsets from it, so they follow when it changes.
engine::Vec2 Prologue2::dragonHome() const { return {visibleSize.width * 0.5f, visibleSize.height - topInset - 110}; }

void Prologue2::initDisplay() {
    MovieSceneAbstract::initDisplay();
    const float width = visibleSize.width;
    const char* backgrounds[backgroundCount] = {"prologue2_bg_1.png", "prologue2_bg_2.png", "prologue2_bg_2_1.png",
                                                "prologue2_bg_2_2.png", "prologue2_bg_2_3.png"};
    for (int i = 0; i < backgroundCount; ++i)
        if (engine::Sprite* background = Qv::ScenePicture::add(this, backgrounds[i], {0, 0}, {0, 0}, zBackground + i,
                                                               tagBackgroundStartFrom + i))
            background->setVisible(i == 0);

    if (engine::Sprite* dragon = Qv::ScenePicture::add(this, "prologue2_dragon_1.png", {0.5f, 0.5f},
                                                       {width * 0.5f, visibleSize.height + 100}, zDragon, tagDragon))
        dragon->runAction(createPictureAnimate(
            {"prologue2_dragon_1.png", "prologue2_dragon_2.png", "prologue2_dragon_1.png", "prologue2_dragon_3.png"},
            dragonFrameSeconds));
    if (engine::Sprite* small =
            Qv::ScenePicture::add(this, "prologue2_small_dragon_1.png", {0.5f, 0.5f},
                                  {width * 0.5f + 100, visibleSize.height + 60}, zSmallDragon, tagSmallDragon))
        small->runAction(createPictureAnimate({"prologue2_small_dragon_1.png", "prologue2_small_dragon_2.png",
                                               "prologue2_small_dragon_1.png", "prologue2_small_dragon_3.png"},
                                              dragonFrameSeconds));

    // The sprite's width is known only after it is created, so x is set afterwards; the added half
    // width keeps a centred sprite just outside the right edge.
    if (engine::Sprite* hero = addCharacter(imageIdHero, Qv::facingLeft, {0, groundY}, zCharacters))
        hero->setPositionX(width + hero->getContentSize().width * 0.5f);
    if (engine::Sprite* kodora = addCharacter(imageIdKodora, Qv::facingDown, {0, groundY}, zCharacters))
        kodora->setPositionX(width + kodora->getContentSize().width * 0.5f + kodoraBehind);

    if (engine::LayerColor* white = engine::LayerColor::create({255, 255, 255, 0}))
        addChild(white, zWhiteFlash, tagWhiteFlash);
    addSkipMenu(tagSkip);
}

void Prologue2::onEnterTransitionDidFinish() {
    MovieSceneAbstract::onEnterTransitionDidFinish();
    enableMenu(true);
    engine::Sprite* hero = character(imageIdHero);
    engine::Sprite* kodora = character(imageIdKodora);
    if (!hero || !kodora) return;
    // Both travellers get the same vector and time, so the distance between them stays. With a
    // screen 320 wide and a hero 32 wide, the hero starts at x 336, moves by -192 and stops at
    // 144, half its width left of the middle.
    const engine::Vec2 walkIn(-(visibleSize.width * 0.5f + hero->getContentSize().width), 0);
    animateWalk(imageIdHero, Qv::facingLeft);
    animateWalk(imageIdKodora, Qv::facingLeft);
    // The walk is endless and runs beside this sequence, so it is stopped before the turn;
    // otherwise its next frame would replace the standing one. The hero's sequence alone starts
    // the chain, 3.5 s after the walk began, so the counter advances once.
    hero->runAction(engine::Sequence::create(
        engine::MoveBy::create(walkInSeconds, walkIn), createStopWalk(), createTurnAnimate(imageIdHero, Qv::facingDown),
        engine::DelayTime::create(0.1f), createTurnAnimate(imageIdHero, Qv::facingRight),
        engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { runNextSequence(nullptr); })));
    kodora->runAction(engine::Sequence::create(engine::MoveBy::create(walkInSeconds, walkIn), createStopWalk(),
                                               createTurnAnimate(imageIdKodora, Qv::facingLeft)));
}

void Prologue2::onMessageEnded(engine::Ref*) {
    // The window goes first, because the next sequence may open a new one at once.
    removeMessageWindow();
    runNextSequence(nullptr);
}

void Prologue2::runEventSequence(unsigned int number) {
    if (const int message = messageOfSequence(number)) {
        // Sequence 4 stopped the music, so message 43 in sequence 5 is shown without it, and music
        // returns here with message 44.
        if (number == 6) Qv::JukeBox::getInstance()->playBGM(dragonMusic);
        playMessage(message);
        return;
    }
    switch (number) {
    case 4: runDragonAttack(); break;
    case 11: runBootThrow(); break;
    case 14: runDragonTakesOff(); break;
    case 15: runDragonsLeave(); break;
    case 16: runBootLeaves(); break;
    case 18:
        runAction(engine::Sequence::create(engine::DelayTime::create(1),
                                           engine::CallFunc::create([this] { skip(nullptr); })));
        break;
    default: break;
    }
}

void Prologue2::showBackground(int tag) {
    for (int i = 0; i < backgroundCount; ++i)
        if (engine::Node* background = getChildByTag(tagBackgroundStartFrom + i))
            background->setVisible(tagBackgroundStartFrom + i == tag);
}

void Prologue2::flash(uint8_t opacity, float fadeSeconds) {
    engine::Node* white = getChildByTag(tagWhiteFlash);
    if (!white) return;
    // A new flash may arrive while the last one is still fading, and two fades would fight over
    // the opacity. The callers ask for 255, 230, 180 and 200, which flashCeiling cuts to 24, so
    // their flashes differ in fade time alone.
    white->stopAllActions();
    white->runAction(
        engine::Sequence::create(engine::FadeTo::create(0.05f, std::min(opacity, flashCeiling)),
                                 engine::FadeTo::create(fadeSeconds, 0)));
}

void Prologue2::runDragonAttack() {
    Qv::JukeBox::getInstance()->stopBGM();
    // This timer outlives the sequence: it runs until runBootLeaves unschedules it by its key, or
    // skip clears the timers.
    schedule([this](float elapsed) { repeatDragSound(elapsed); }, 0.1f, dragSoundKey);
    for (unsigned int image : {imageIdHero, imageIdKodora})
        if (engine::Sprite* traveller = character(image))
            traveller->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                                          createTurnAnimate(image, Qv::facingUp),
                                                          engine::JumpBy::create(0.3f, {0, 0}, 10, 1)));

    constexpr int storm = tagBackgroundStartFrom + 1;
    auto lightning = [this](int tag, uint8_t opacity, float fadeSeconds) {
        return engine::CallFunc::create([this, tag, opacity, fadeSeconds] {
            showBackground(tag);
            flash(opacity, fadeSeconds);
            playThunderSound();
        });
    };
    auto calm = [this] { return engine::CallFunc::create([this] { showBackground(storm); }); };
    // Counted from the start, lightning strikes at 0, 0.8, 0.9 and 2.2 s, and the plain storm
    // returns at 0.2, 1.0 and 2.5 s. The flash at 0.8 s needs 0.25 s and is cut short by the next.
    runAction(engine::Sequence::create(lightning(storm + 1, 255, 0.3f), engine::DelayTime::create(0.2f), calm(),
                                       engine::DelayTime::create(0.6f), lightning(storm + 2, 230, 0.2f),
                                       engine::DelayTime::create(0.1f), lightning(storm + 3, 180, 0.1f),
                                       engine::DelayTime::create(0.1f), calm(), engine::DelayTime::create(1.2f),
                                       lightning(storm + 1, 255, 0.5f), engine::DelayTime::create(0.3f), calm()));

    if (engine::Node* small = getChildByTag(tagSmallDragon))
        small->runAction(engine::Sequence::create(
            engine::DelayTime::create(2.0f),
            engine::EaseOut::create(engine::MoveTo::create(2.0f, dragonHome() + engine::Vec2(100, -80)), 2)));
    // The dragon's actions carry the chain. It arrives at 4 s (1.5 + 2.5), together with the small
    // one (2.0 + 2.0), and after the shake and the pause the next sequence starts at about 5.2 s.
    // Without a dragon the chain goes on from here at once.
    engine::Node* dragon = getChildByTag(tagDragon);
    if (!dragon) {
        runNextSequence(nullptr);
        return;
    }
    dragon->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::EaseOut::create(engine::MoveTo::create(2.5f, dragonHome()), 2),
        engine::CallFunc::create([] { Qv::JukeBox::getInstance()->playSE(roarEffect); }), createShake(6),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { runNextSequence(nullptr); })));
}

void Prologue2::runBootThrow() {
    engine::Sprite* kodora = character(imageIdKodora);
    if (!kodora) {
        runNextSequence(nullptr);
        return;
    }
    kodora->runAction(engine::Sequence::create(
        createTurnAnimate(imageIdKodora, Qv::facingUp), engine::JumpBy::create(0.4f, {0, 0}, 20, 1),
        engine::CallFunc::create([this] {
            engine::Sprite* withBoot = character(imageIdKodora);
            // Copied before the removal, which may destroy the sprite.
            const engine::Vec2 from = withBoot->getPosition();
            withBoot->removeFromParent();
            // The bootless Kodora is a separate image with its own tag, 190 instead of 115, so
            // from here on it must be looked up with imageIdKodoraNoBoot.
            addCharacter(imageIdKodoraNoBoot, Qv::facingUp, from, zCharacters);
            engine::Sprite* boot = Qv::ScenePicture::add(this, "prologue2_boot.png", {0.5f, 0.5f},
                                                         from + engine::Vec2(0, 24), zBoot, tagBoot);
            if (!boot) {
                runNextSequence(nullptr);
                return;
            }
            const engine::Vec2 hit = dragonHome() + engine::Vec2(-20, -30);
            const engine::Vec2 claw = dragonHome() + engine::Vec2(40, -70);
            // The boot turns twice on its way to the dragon in 0.8 s, once more on its way to the
            // claw in 0.6 s, then rests 1.2 s. The flash and the shake sit between the two jumps,
            // so they start on contact.
            boot->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::JumpTo::create(0.8f, hit, 80, 1), engine::RotateBy::create(0.8f, 720)),
                engine::CallFunc::create([this] {
                    flash(200, 0.2f);
                    if (engine::Node* dragon = getChildByTag(tagDragon)) dragon->runAction(createShake(8));
                }),
                engine::Spawn::create(engine::JumpTo::create(0.6f, claw, 30, 1), engine::RotateBy::create(0.6f, 360)),
                engine::DelayTime::create(1.2f), engine::CallFunc::create([this] { runNextSequence(nullptr); })));
        })));
}

void Prologue2::runDragonTakesOff() {
    engine::Node* dragon = getChildByTag(tagDragon);
    // The flying picture starts where the old one stands, so the two cross-fade in place over 0.5
    // s. It has its own tag, by which runDragonsLeave finds it.
    const engine::Vec2 at = dragon ? dragon->getPosition() : dragonHome();
    if (dragon) dragon->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::Hide::create()));
    if (engine::Sprite* flying =
            Qv::ScenePicture::add(this, "prologue2_dragon_5.png", {0.5f, 0.5f}, at, zDragon, tagFlyingDragon)) {
        flying->setOpacity(0);
        flying->runAction(engine::FadeIn::create(0.5f));
    }
    // Returns at once and onMessageEnded continues the chain, so this method must not call
    // runNextSequence itself.
    playMessage(51);
}

void Prologue2::runDragonsLeave() {
    const engine::Vec2 skyAboveTower(visibleSize.width + 200, visibleSize.height + 150);
    if (engine::Node* flying = getChildByTag(tagFlyingDragon))
        flying->runAction(
            engine::Sequence::create(engine::JumpBy::create(0.6f, {0, 20}, 10, 1),
                                     engine::EaseIn::create(engine::MoveTo::create(2.0f, skyAboveTower), 2)));
    if (engine::Node* small = getChildByTag(tagSmallDragon))
        small->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.4f),
            engine::EaseIn::create(engine::MoveTo::create(2.0f, skyAboveTower - engine::Vec2(50, 50)), 2)));
    for (unsigned int image : {imageIdHero, imageIdKodoraNoBoot})
        if (engine::Sprite* traveller = character(image))
            traveller->runAction(createTurnAnimate(image, Qv::facingRight));
    // The flying dragon needs 2.6 s and the small one 2.4 s, so 2.8 s covers both. The wait runs
    // on the scene, so the chain goes on even without the dragons.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.8f),
                                       engine::CallFunc::create([this] { runNextSequence(nullptr); })));
}

void Prologue2::runBootLeaves() {
    if (engine::Sprite* kodora = character(imageIdKodoraNoBoot))
        kodora->runAction(engine::Sequence::create(engine::JumpBy::create(0.5f, {16, 0}, 16, 2),
                                                   createTurnAnimate(imageIdKodoraNoBoot, Qv::facingLeft)));
    engine::Node* boot = getChildByTag(tagBoot);
    if (boot)
        boot->runAction(engine::Spawn::create(
            engine::EaseIn::create(engine::MoveTo::create(1.6f, {visibleSize.width + 100, visibleSize.height + 120}),
                                   2),
            engine::RotateBy::create(1.6f, 540)));
    // Waits for the boot's 1.6 s flight, or not at all without a boot, and then ends the wing
    // sound. With the boot the sequence lasts 2.4 s, without it 0.8 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(boot ? 1.6f : 0), engine::CallFunc::create([this] {
                                           unschedule(dragSoundKey);
                                           if (engine::Sprite* hero = character(imageIdHero))
                                               hero->runAction(createTurnAnimate(imageIdHero, Qv::facingRight));
                                       }),
                                       engine::DelayTime::create(0.8f),
                                       engine::CallFunc::create([this] { runNextSequence(nullptr); })));
}

void Prologue2::repeatDragSound(float) { Qv::JukeBox::getInstance()->playSE(wingEffect); }

void Prologue2::playThunderSound() {
    engine::AudioEngine::getInstance().playEffect("se_thunder.mp3", false, 1.0f, 0.0f, 1.0f);
}

void Prologue2::skip(engine::Ref*) {
    // The skip button and sequence 18 both end here. Once beginSkip has marked the scene as
    // leaving, runNextSequence does nothing, so an action still waiting to call it cannot carry
    // the chain on.
    if (!beginSkip()) return;
    // Otherwise the wing timer could start its effect again after stopSE has silenced it.
    unscheduleAllCallbacks();
    enableMenu(false);
    Qv::JukeBox* jukeBox = Qv::JukeBox::getInstance();
    jukeBox->stopSE();
    // After sequence 6 has started the dragon music, it plays on into the third prologue without a
    // restart; an earlier skip has to start it here.
    if (jukeBox->getCurrentBGM() != dragonMusic) {
        jukeBox->stopBGM();
        jukeBox->playBGM(dragonMusic);
    }
    Qv::SceneFade::to(Prologue3::createScene(), sceneFadeSeconds);
}
