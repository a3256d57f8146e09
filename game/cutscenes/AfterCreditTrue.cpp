/*
 * Plays the epilogue in which the hero and Kodora come in from the right together, talk through
 * ten messages and leave to the left, after which the music and the scene fade towards BBA. As in
 * AfterCredit, runEventSequence stages one number at a time and each stage calls runNextSequence
 * when it ends. Where both figures move at once, only one of them carries that call, so the chain
 * advances a single step. Both sprites are optional, and the chain still reaches skip without
 * them.
 */
#include "game/cutscenes/AfterCreditTrue.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/CreateWithInit.h"
#include "game/cutscenes/AfterCredit.h"
#include "game/cutscenes/BBA.h"
#include "game/floor/Facing.h"
#include "game/scenes/SceneFade.h"

namespace {

constexpr int zCharacters = 500;
constexpr float groundY = 230;
constexpr float heroFrameSeconds = 0.25f;
// The messages run from 64 to 73: sequences 1 to 7 play 64 to 70, and sequences 9 to 11 play 71 to
// 73.
constexpr unsigned int firstMessage = 64;
constexpr float musicFadeSeconds = 3;
constexpr float sceneFadeSeconds = 8;

}  // namespace

AfterCreditTrue* AfterCreditTrue::create() { return engine::createWithInit<AfterCreditTrue>(); }

engine::Scene* AfterCreditTrue::createScene() { return sceneWithLayer(create()); }

bool AfterCreditTrue::init() {
    if (!MovieSceneAbstract::init()) return false;
    initDisplay();
    return true;
}

void AfterCreditTrue::initDisplay() {
    MovieSceneAbstract::initDisplay();
    addSkipMenu(tagSkip);
    AfterCredit::addEpilogueBackdrop(this);
    if (engine::Sprite* hero = engine::Sprite::createWithSpriteFrameName("object_0_7_1.png")) {
        hero->setAnchorPoint({0.5f, 0});
        hero->setPosition({visibleSize.width, groundY});
        // The hero is built by hand here, so he needs this tag for character(imageIdHero) to find
        // him below and in the later methods.
        addChild(hero, zCharacters, tagObjectStartFrom + static_cast<int>(imageIdHero));
        walkHero();
    }
    if (engine::Sprite* hero = character(imageIdHero)) {
        if (engine::Sprite* kodora = engine::Sprite::createWithSpriteFrameName("object_15_4_1.png")) {
            kodora->setAnchorPoint({0.5f, 0});
            // Kodora starts one hero's width behind him: with a screen 320 wide and a hero 40
            // wide, he stands at x 320 and Kodora at 360.
            kodora->setPosition({hero->getPositionX() + hero->getContentSize().width, groundY});
            addChild(kodora, zCharacters, tagKodora);
            animateWalk(imageIdKodora, Qv::facingLeft);
        }
    }
}

void AfterCreditTrue::walkHero() {
    engine::Sprite* hero = character(imageIdHero);
    if (!hero) return;
    // Ends a walk that is still running, so that two loops never set frames on the same sprite.
    stopWalkCallback(hero);
    engine::Action* walk = engine::RepeatForever::create(dynamic_cast<engine::ActionInterval*>(createFrameAnimate(
        {"object_0_6_1.png", "object_0_6_2.png", "object_0_6_1.png", "object_0_6_3.png"}, secondsPerWalkFrame)));
    if (!walk) return;
    walk->setTag(tagActionWalk);
    hero->runAction(walk);
}

engine::FiniteTimeAction* AfterCreditTrue::createHeroGesture(unsigned times) {
    std::vector<std::string> frames;
    // Alternates two poses, starting with the first. An even count ends on the second: 4 gives two
    // pairs and lasts one second at 0.25 seconds a frame.
    for (unsigned n = 0; n < times; ++n) frames.push_back(n % 2 == 0 ? "object_0_6_1.png" : "object_0_7_1.png");
    return createFrameAnimate(frames, heroFrameSeconds);
}

engine::FiniteTimeAction* AfterCreditTrue::createKodoraHops(float distance) {
    // Four hops, each 40 points high, share the distance over three seconds; 320 points make 80 a
    // hop.
    return engine::JumpBy::create(3, {-distance, 0}, 40, 4);
}

void AfterCreditTrue::onEnterTransitionDidFinish() {
    MovieSceneAbstract::onEnterTransitionDidFinish();
    enableMenu(true);
    engine::Sprite* hero = character(imageIdHero);
    if (!hero) {
        runNextSequence(nullptr);
        return;
    }
    // The walk begun in initDisplay would otherwise keep replacing the frames of the gesture.
    stopWalkCallback(hero);
    // The gesture takes two seconds and the move three; a spawn lasts as long as its longest part,
    // so the first message waits for the move. With a width of 320 and a hero 40 wide, he goes
    // from x 320 to 120 while Kodora hops from 360 to 200.
    hero->runAction(engine::Sequence::create(
        engine::Spawn::create(createHeroGesture(8),
                              engine::MoveBy::create(3, {-(visibleSize.width / 2 + hero->getContentSize().width), 0})),
        engine::CallFunc::create([this] { runNextSequence(nullptr); })));
    if (engine::Node* kodora = getChildByTag(tagKodora)) {
        kodora->runAction(engine::Sequence::create(createKodoraHops(visibleSize.width / 2), createStopWalk()));
    }
}

void AfterCreditTrue::onMessageEnded(engine::Ref*) {
    // Many message sequences follow one another directly, so the old window has to go before the
    // next one opens.
    removeMessageWindow();
    runNextSequence(nullptr);
}

void AfterCreditTrue::runEventSequence(unsigned int number) {
    engine::Sprite* hero = character(imageIdHero);
    engine::Node* kodora = getChildByTag(tagKodora);
    const auto next = [this] { return engine::CallFunc::create([this] { runNextSequence(nullptr); }); };
    if (number <= 7) {
        // The gesture runs beside the message and does not advance the chain; onMessageEnded does.
        if (hero && (number == 1 || number == 2)) hero->runAction(createHeroGesture(4));
        playMessage(static_cast<int>(firstMessage + number - 1));
        return;
    }
    if (number >= 9 && number <= 11) {
        if (hero && number == 10) hero->runAction(createHeroGesture(4));
        // Sequence 8 plays no message, so the offset grows by one: sequence 9 gives 64 + 9 - 2 =
        // 71, right after the 70 of sequence 7.
        playMessage(static_cast<int>(firstMessage + number - 2));
        return;
    }
    // The remaining sequences animate the figures. If either is missing, the number is passed over
    // at once, and the last one goes straight to skip because no sequence follows it.
    if (!kodora || !hero) {
        if (number == lastSequence) skip(nullptr);
        else runNextSequence(nullptr);
        return;
    }
    if (number == 8) {
        kodora->runAction(engine::Sequence::create(
            createFrameAnimate({"object_15_5_1.png", "object_15_5_2.png", "object_15_5_3.png", "object_15_5_4.png"}, 0.5f),
            next()));
    } else if (number == 12) {
        // Kodora's walk was stopped on arrival and starts again here; the last sequence relies on
        // it still running during the hops away.
        animateWalk(imageIdKodora, Qv::facingLeft);
        kodora->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                   engine::JumpBy::create(0.4f, {0, 0}, 60, 1),
                                                   engine::DelayTime::create(0.5f), next()));
    } else if (number == lastSequence) {
        walkHero();
        // Both figures move one full screen width in three seconds, which takes them past the left
        // edge; only Kodora's action ends in skip.
        hero->runAction(engine::MoveBy::create(3, {-visibleSize.width, 0}));
        kodora->runAction(engine::Sequence::create(createKodoraHops(visibleSize.width),
                                                   engine::CallFunc::create([this] { skip(nullptr); })));
    }
}

void AfterCreditTrue::skip(engine::Ref*) {
    // Reached from the skip menu as well as from the last sequence; a refusal by beginSkip keeps a
    // second fade from starting.
    if (!beginSkip()) return;
    enableMenu(false);
    Qv::SceneFade::withMusicFadeOut(BBA::createScene(), musicFadeSeconds, sceneFadeSeconds);
}
