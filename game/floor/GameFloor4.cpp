/*
 * Stages a boss fight in which taps launch scripts instead of moving the hero. The scripts of the
 * boss block call back through runSpecificEffect, which fills gauges, shows emblem sequences and
 * plays the effects, and several effects launch the block's next event when they finish. Two
 * gauges and the emblem round are the shared state: the boss's gauge also grows on a timer, and
 * the round advances only in effect 12. After the fight runAfterBoss empties the layer and resets
 * its position, and the closing scenes build on that.
 */
#include "game/floor/GameFloor4.h"

#include <cstdlib>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/TextureCache.h"
#include "game/floor/DefGameObject.h"
#include "game/floor/SpriteObject.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/persistence/ModelPlayer.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameBlockHandler.h"
#include "game/sound/JukeBox.h"

namespace Qv {

namespace {

constexpr int antechamberBlockId = 11;
// The distance between the two areas: the floor opens scrolled up by it, and entering the boss
// room takes it back.
constexpr float areaScroll = 320;
constexpr int slowingItem = 48;
constexpr int heroObjectId = 0;
constexpr int kodoraObjectId = 9;
constexpr int bossObjectId = 33;
constexpr int pandiraObjectId = 34;
constexpr int emblemRow = 5;
// Drawing order of the effects: a colour layer at 602 tints what is shown at 600 but stays under
// the gauges at 700 and 701, while the closing white at 1000 covers those as well.
constexpr int zShow = 600;
constexpr int zScreen = 602;
constexpr int zWhite = 1000;
constexpr engine::Color3B darkRed{128, 0, 0};
constexpr engine::Color3B white{255, 255, 255};
// The margin between a gauge's background and its bar; it counts on both sides when the full width
// is worked out.
constexpr float gaugeInset = 2;

// Event numbers of the boss block, launched from here when an emblem is entered, the gauge runs
// full or an effect reaches its end.
enum Event { emblemRight = 9, emblemWrong = 10, sequenceDone = 11, lastSequenceDone = 12, bossWins = 13,
             kodoraTurned = 14, kodoraSaved = 15 };

engine::SpriteFrame* frameNamed(const std::string& name) {
    return SpriteCacheCenter::getInstance()->getSpriteFrameWithName(name);
}

// The burst's three frames, `seconds` each.
engine::Animate* burstAnimation(float seconds) {
    std::vector<engine::SpriteFrame*> frames;
    for (int n = 1; n <= 3; ++n) {
        // A picture that fails to load is skipped, and the burst plays with the remaining ones.
        const engine::TexturePtr texture =
            engine::TextureCache::getInstance().addImage("stage_boss_pandira_effect_" + std::to_string(n) + ".png");
        if (texture)
            frames.push_back(engine::SpriteFrame::create(
                texture, {0, 0, static_cast<float>(texture->getPixelWidth()), static_cast<float>(texture->getPixelHeight())}));
    }
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, seconds));
}

// Hidden and shown again, `times` times, `seconds` each way.
engine::FiniteTimeAction* blinks(unsigned times, float seconds) {
    // One round lasts twice `seconds`, so blinks(2, 0.2f) takes 0.8 s, and it ends with the sprite
    // shown.
    return engine::Repeat::create(engine::Sequence::create(engine::Hide::create(), engine::DelayTime::create(seconds),
                                                           engine::Show::create(), engine::DelayTime::create(seconds)),
                                  times);
}

}  // namespace

GameFloor4* GameFloor4::create() { return engine::createWithInit<GameFloor4>(); }

bool GameFloor4::init() {
    floorNumber = 4;
    gridSize = {10, 22};
    blockIds = {antechamberBlockId, bossBlockId};
    transferPoints = {{4, 10}, {5, 10}};
    emblemSequences.clear();
    // One sequence for each round, of four, five and six emblems in the order they must be
    // entered. A number plus emblemObjectBase is the emblem's object id.
    emblemSequences = {{2, 3, 4, 5}, {1, 5, 3, 6, 4}, {4, 2, 6, 3, 5, 1}};
    autoGaugeGainAmount = defaultGaugeGain;
    return GameFloorAbstract::init();
}

void GameFloor4::setDefaultBlock() {
    currentBlockId = antechamberBlockId;
    setPosition(getPosition() + engine::Vec2(0, areaScroll));
}

// The address does not matter: with two areas, a transfer can only lead to the other one.
void GameFloor4::transfer(engine::Vec2) {
    if (currentBlockId == antechamberBlockId)
        scrollToBlock({0, -areaScroll}, bossBlockId);
    else if (currentBlockId == bossBlockId)
        scrollToBlock({0, areaScroll}, antechamberBlockId);
}

void GameFloor4::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    // The antechamber is walked like any floor; in the boss room a tap launches the event of the
    // tapped cell and the hero stays put.
    if (currentBlockId != bossBlockId) {
        GameFloorAbstract::respondOnTouchesBegan(touches, event);
        return;
    }
    if (touches.empty() || touches.front() == nullptr) return;
    const engine::Point location = touches.front()->getLocation();
    if (!respondableArea.containsPoint(location) || isTransferring()) return;
    // A tap while a script runs would restart its waiting step.
    if (!GameBlockAbstract::eventSequence.empty()) return;
    const engine::Vec2 address = touchedAddress(location);
    if (!isInsideGrid(address)) return;
    // Keeps the floor alive while the launched script runs, in case the script replaces it.
    const engine::RefPtr<GameFloorAbstract> keep(this);
    launchOnBossBlock(getGameObjectDefAtAddress(address).eventId);
}

void GameFloor4::launchOnBossBlock(int eventId) {
    // Does nothing when no handler exists for the boss block.
    if (GameBlockAbstract* block = GameBlockHandler::getEventInstance(bossBlockId)) block->launch(eventId);
}

void GameFloor4::runSpecificEffect(int effect, int argument) {
    switch (effect) {
        case 8: runPillarAppeal(); break;
        case 9: putGauges(); break;
        case 10: showSequence(); break;
        case 11:
            refreshGaugeBy(gaugeBoss, bossAttackGain);
            runBossAttackEffect();
            break;
        case 12:
            // The round moves on here and not in enterEmblem, so the next showSequence already
            // shows the following sequence.
            ++emblemRound;
            if (emblemRound == static_cast<int>(emblemSequences.size()))
                refreshGaugeTo(gaugeHero, 1);
            else
                refreshGaugeBy(gaugeHero, 0.33f);
            runPandiraSuccessEffect();
            break;
        case 13:
            refreshGaugeTo(gaugeHero, 1);
            runPandiraFinalEffect();
            break;
        case 14: runPandiraFinalEffect2(); break;
        case 15: runPandiraFinalEffect3(); break;
        case 16:
            refreshGaugeTo(gaugeBoss, 1);
            runBossAttackFinalEffect();
            break;
        case 17: runBossAttackFinalEffect2(); break;
        case 18: runKodoraSuccess(); break;
        case 19: runKodoraFailure(); break;
        case 20: runAfterBoss(); break;
        case 21: runAfterBossKodora(); break;
        case 22: runAfterBossFall(); break;
        case 23: runAfterBossParachute(); break;
        case 24: runStartBossGauge(); break;
        case 25: runStopBossGauge(); break;
        default: GameFloorAbstract::runSpecificEffect(effect, argument); break;
    }
}

// --- gauges ---

void GameFloor4::putGauges() {
    struct Gauge {
        const char* background;
        const char* bar;
        engine::Vec2 address;
        int backgroundTag;
        int barTag;
    };
    static constexpr Gauge gauges[] = {
        {"stage_boss_gauge_bg_boss.png", "stage_boss_gauge_boss.png", {5, 1}, tagGaugeBgBoss, tagGaugeBoss},
        {"stage_boss_gauge_bg_hero.png", "stage_boss_gauge_hero.png", {4.5f, 6}, tagGaugeBgHero, tagGaugeHero},
    };
    for (const Gauge& gauge : gauges) {
        engine::Sprite* background = engine::Sprite::create(gauge.background);
        engine::Sprite* bar = engine::Sprite::create(gauge.bar);
        // Both pictures are needed; a gauge without its pair is left out, and refreshGaugeTo then
        // keeps only its value.
        if (background == nullptr || bar == nullptr) continue;  // the missing file has been logged
        background->setAnchorPoint({0.5f, 0});
        background->setPosition(addressToRealPoint(gauge.address));
        addChild(background, 700, gauge.backgroundTag);
        bar->setAnchorPoint({0, 0});
        // The background is centred on its x, so half its width leads back to its left edge: at x
        // 160 and 200 wide, the bar starts at 160 - 100 + 2 = 62. Anchored at its left, the bar
        // grows to the right.
        bar->setPosition({background->getPositionX() - background->getContentSize().width * 0.5f + gaugeInset,
                          background->getPositionY() + gaugeInset});
        bar->setScaleX(0);
        addChild(bar, 701, gauge.barTag);
    }
}

// The value is stored before the sprites are looked up, so the fight's decisions work even when
// there is nothing to draw, as after removeGauges.
void GameFloor4::refreshGaugeTo(int which, float value) {
    const bool boss = which == gaugeBoss;
    (boss ? bossGauge : heroGauge) = value;
    engine::Node* bar = getChildByTag(boss ? tagGaugeBoss : tagGaugeHero);
    const engine::Node* background = getChildByTag(boss ? tagGaugeBgBoss : tagGaugeBgHero);
    // A bar of no width would make the scale below a division by zero.
    if (bar == nullptr || background == nullptr || bar->getContentSize().width <= 0) return;
    // Stretches the bar to its share of the background's inner width: a background of 204 and a
    // bar of 100 at value 0.5 give (204 - 4) / 100 * 0.5 = 1.
    const float scale = (background->getContentSize().width - 2 * gaugeInset) / bar->getContentSize().width * value;
    bar->runAction(engine::EaseOut::create(engine::ScaleTo::create(0.4f, scale, 1), 2));
}

void GameFloor4::refreshGaugeBy(int which, float delta) {
    refreshGaugeTo(which, (which == gaugeBoss ? bossGauge : heroGauge) + delta);
}

void GameFloor4::runStartBossGauge() {
    if (ModelPlayer::hasItem(ModelPlayer::find(), slowingItem)) autoGaugeGainAmount = slowGaugeGain;
    // The wait comes first, so the gauge gains nothing until a second has passed. The timer runs
    // on the floor itself, so stopping the floor's actions stops it.
    engine::Action* timer = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this] { progressBossGauge(); })));
    timer->setTag(tagActionGaugeProgress);
    runAction(timer);
}

void GameFloor4::progressBossGauge() {
    // Tested before the gain, so the boss strikes at the earliest one tick after its gauge has
    // filled, which leaves the bar time to reach its end.
    if (bossGauge >= 1) {
        // The boss strikes once the script in progress has ended, so that no step is cut off.
        if (!GameBlockAbstract::eventSequence.empty()) return;
        // Ends the timer before the launch, so the event is not launched again a second later.
        stopAllActions();
        launchOnBossBlock(bossWins);
        return;
    }
    refreshGaugeBy(gaugeBoss, autoGaugeGainAmount);
}

// Stops everything that runs on the floor node, a shake included, and not just the timer; actions
// on its children go on.
void GameFloor4::runStopBossGauge() { stopAllActions(); }

void GameFloor4::removeGauges() {
    for (int tag : {tagGaugeBgBoss, tagGaugeBgHero, tagGaugeBoss, tagGaugeHero}) removeChildByTag(tag);
}

// --- emblems ---

void GameFloor4::showSequence() {
    // After the last round the index equals the number of sequences, and there is nothing left to
    // show.
    if (emblemRound < 0 || emblemRound >= static_cast<int>(emblemSequences.size())) return;
    const std::vector<int>& sequence = emblemSequences[static_cast<size_t>(emblemRound)];
    const float n = static_cast<float>(sequence.size());
    for (size_t k = 0; k < sequence.size(); ++k) {
        const int objectId = sequence[k] + emblemObjectBase;
        // The rounds share emblems, and those of a finished round stay on the floor, faded out and
        // marked as entered. Left in place, they would be found by tag in enterEmblem and taken
        // for entered ones of this round.
        removeChildByTag(tagObjectStartFrom + objectId);
        const GameObjectDef record = DefGameObject::find(floorNumber, objectId);
        if (record.objectId < 0) continue;
        SpriteObject* emblem = SpriteObject::create(record);
        if (emblem == nullptr) continue;
        const float position = static_cast<float>(k);
        emblem->setAnchorPoint({0.5f, 0.5f});
        // Centres the row in the ten columns: four emblems start at (10 - 4) * 0.5 + 0.5 = 3.5 and
        // end at 6.5.
        emblem->setPosition(addressToRealPoint({(10 - n) * 0.5f + 0.5f + position, emblemRow}));
        emblem->setOpacity(0);
        addChild(emblem, zShow, tagObjectStartFrom + objectId);
        // Each emblem starts 0.2 s after the one before, so the fourth begins at 0.6 s and is
        // fully visible at 1 s.
        emblem->runAction(
            engine::Sequence::create(engine::DelayTime::create(position * 0.2f), engine::FadeIn::create(0.4f)));
    }
}

// Takes one emblem chosen by the player. Progress has no counter of its own: the emblem due is the
// first in the sequence whose sprite does not yet show the entered frame, so the sprites from
// showSequence must be on the floor.
void GameFloor4::enterEmblem(int emblem, int buttonObjectId) {
    if (emblemRound < 0 || emblemRound >= static_cast<int>(emblemSequences.size())) return;
    const std::vector<int> sequence = emblemSequences[static_cast<size_t>(emblemRound)];
    size_t expected = sequence.size();
    SpriteObject* expectedSprite = nullptr;
    for (size_t k = 0; k < sequence.size(); ++k) {
        auto* sprite = dynamic_cast<SpriteObject*>(getChildByTag(tagObjectStartFrom + sequence[k] + emblemObjectBase));
        if (sprite != nullptr && sprite->getCurrentFrame() != enteredFrame) {
            expected = k;
            expectedSprite = sprite;
            break;
        }
    }
    // Nothing is due when the sequence has not been shown or is already complete, so extra presses
    // during the closing animation do nothing.
    if (expectedSprite == nullptr) return;

    const engine::RefPtr<GameFloorAbstract> keep(this);
    if (sequence[expected] != emblem) {
        // A mistake that would fill the boss's gauge ends the fight at once; otherwise the block
        // gets the ordinary wrong-emblem event. With a gain of 0.25, say, a gauge at 0.75 already
        // loses.
        launchOnBossBlock(bossGauge + bossAttackGain >= 1 ? bossWins : emblemWrong);
        return;
    }
    JukeBox::getInstance()->playSE(14);
    // The frame changes at once and only the look is animated, so a quick second press already
    // meets the next emblem.
    expectedSprite->changeFrame(enteredFrame);
    expectedSprite->setOpacity(0);
    expectedSprite->setScale(1.5f);
    changeObjectFrameWithObjectId(buttonObjectId, enteredFrame);
    // More emblems are due: this one pops in, and the block hears of it without waiting for the
    // animation.
    if (expected + 1 < sequence.size()) {
        expectedSprite->runAction(engine::Spawn::create(engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, 1)));
        launchOnBossBlock(emblemRight);
        return;
    }
    // The round has not been advanced yet, hence the + 1: in the third round, index 2, 3 >= 3
    // selects the final event.
    const int next = emblemRound + 1 >= static_cast<int>(emblemSequences.size()) ? lastSequenceDone : sequenceDone;
    for (size_t k = 0; k < sequence.size(); ++k) {
        engine::Node* sprite = getChildByTag(tagObjectStartFrom + sequence[k] + emblemObjectBase);
        if (sprite == nullptr) continue;
        // The emblem just entered takes 0.2 s to shrink into place and the others wait as long, so
        // the whole row then holds and fades together.
        engine::FiniteTimeAction* arrive = k == expected
                                               ? static_cast<engine::FiniteTimeAction*>(engine::Spawn::create(
                                                     engine::FadeTo::create(0, 255), engine::ScaleTo::create(0.2f, 1)))
                                               : engine::DelayTime::create(0.2f);
        std::vector<engine::FiniteTimeAction*> steps{
            arrive, engine::DelayTime::create(0.3f),
            engine::Spawn::create(engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 1.5f))};
        // Only one sprite carries the callback, so the event is launched once, after 0.2 + 0.3 +
        // 0.2 = 0.7 s.
        if (k == expected) steps.push_back(engine::CallFunc::create([next] { launchOnBossBlock(next); }));
        sprite->runAction(engine::Sequence::create(steps));
    }
}

// --- shows ---

engine::LayerColor* GameFloor4::addScreenLayer(engine::Color3B color, int zOrder) {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::LayerColor* layer = engine::LayerColor::create({color.r, color.g, color.b, 255}, visible.width, visible.height);
    if (layer == nullptr) return nullptr;
    // The floor layer scrolls; the colour layer covers what is on screen.
    layer->setPosition({-getPositionX(), -getPositionY()});
    // Starts invisible; the caller fades it in and must also remove it, or it stays over the
    // screen.
    layer->setOpacity(0);
    addChild(layer, zOrder);
    return layer;
}

// One pulse takes 0.15 s up and 0.2 s down, so two last 0.7 s, and the layer ends transparent.
engine::FiniteTimeAction* GameFloor4::createPulses(unsigned count, uint8_t opacity) {
    return engine::Repeat::create(
        engine::Sequence::create(engine::FadeTo::create(0.15f, opacity), engine::FadeTo::create(0.2f, 0)), count);
}

// Each shake goes 4 points right and back in 0.1 s, leaving the floor where it was. A count of 0
// shakes until the floor's actions are stopped.
void GameFloor4::shakeFloor(unsigned count) {
    auto* once = engine::Sequence::create(engine::MoveBy::create(0.05f, {4, 0}), engine::MoveBy::create(0.05f, {-4, 0}));
    if (count == 0)
        runAction(engine::RepeatForever::create(once));
    else
        runAction(engine::Repeat::create(once, count));
}

// Returns null when no sprite can be made, so callers check before they place it.
engine::Sprite* GameFloor4::addFrameSprite(const std::string& frame, int zOrder, int tag) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frameNamed(frame));
    if (sprite == nullptr) return nullptr;
    addChild(sprite, zOrder, tag);
    return sprite;
}

void GameFloor4::runPillarAppeal() {
    static constexpr engine::Vec2 places[] = {{1.5f, 2}, {1.5f, 5}, {1.5f, 8}, {8.5f, 2}, {8.5f, 5}, {8.5f, 8}};
    for (int i = 0; i < 6; ++i) {
        engine::Sprite* pillar = addFrameSprite("object_" + std::to_string(181 + i) + "_1.png", zShow);
        if (pillar == nullptr) continue;
        const float wait = 0.2f * static_cast<float>(i);
        pillar->setAnchorPoint({0.5f, 0.7f});
        pillar->setPosition(addressToRealPoint(places[i]));
        pillar->setScale(1.5f);
        pillar->setOpacity(0);
        // The hold shrinks by what the pillar waited, so all six vanish together at 1.4 s: the
        // third waits 0.4, shrinks for 0.2 and holds for 0.8.
        pillar->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeTo::create(0, 255),
                                                   engine::ScaleTo::create(0.2f, 1), engine::DelayTime::create(1.2f - wait),
                                                   engine::RemoveSelf::create()));
    }
}

void GameFloor4::runBossAttackEffect() {
    // The sound falls between the two pulses, 0.35 s in.
    if (engine::LayerColor* red = addScreenLayer(darkRed, zScreen))
        red->runAction(engine::Sequence::create(createPulses(1, 160), engine::CallFunc::create([] { JukeBox::getInstance()->playSE(3); }),
                                                createPulses(1, 160), engine::RemoveSelf::create()));
    shakeFloor(8);
}

void GameFloor4::runBossAttackFinalEffect() {
    if (engine::LayerColor* red = addScreenLayer(darkRed, zScreen))
        red->runAction(engine::Sequence::create(engine::DelayTime::create(1), createPulses(2, 160),
                                                engine::RemoveSelf::create()));
    // Shakes without end; the scene that follows has to stop the floor's actions.
    shakeFloor(0);
    if (getExistsGameObjectDefByObjectId(bossObjectId).objectId < 0) return;
    SpriteAbstract* boss = getObjectSprite(bossObjectId);
    if (boss == nullptr) return;
    // Ends the boss's running animation, which would otherwise keep changing the frames set below.
    boss->stopAllActions();
    std::vector<engine::SpriteFrame*> frames;
    for (int frame = 4; frame <= 6; ++frame) frames.push_back(frameNamed("object_180_" + std::to_string(frame) + ".png"));
    // The blinking speeds up: 0.8 s slowly and 0.4 s quickly, then the boss changes to frame 4,
    // blinks for another 0.6 s and runs through frames 4 to 6.
    boss->runAction(engine::Sequence::create(
        blinks(2, 0.2f), blinks(2, 0.1f), engine::CallFunc::create([this] { changeObjectFrameWithObjectId(bossObjectId, 4); }),
        blinks(3, 0.1f), engine::Show::create(),
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.05f))));
}

void GameFloor4::runBossAttackFinalEffect2() {
    // The bars lie above the colour layer, so they would stay visible over the red that closes the
    // scene.
    removeGauges();
    if (engine::Sprite* digit = engine::Sprite::create("stage_boss_digit.png")) {
        digit->setAnchorPoint({0.5f, 0});
        digit->setPosition(addressToRealPoint({4.5f, 8}));
        digit->setVisible(false);
        addChild(digit, zShow);
        digit->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Show::create(),
                                                  engine::JumpBy::create(0.4f, {0, 0}, 40, 1),
                                                  engine::JumpBy::create(0.2f, {0, 0}, 20, 1),
                                                  engine::DelayTime::create(0.8f), engine::RemoveSelf::create()));
    }
    // Two pulses and a pause, then red rises to full over 2 s and stays, since no step removes the
    // layer.
    if (engine::LayerColor* red = addScreenLayer(darkRed, zScreen))
        red->runAction(engine::Sequence::create(createPulses(2, 160), engine::DelayTime::create(0.5f),
                                                engine::FadeTo::create(2, 255)));
}

engine::Sprite* GameFloor4::addPandiraBurst(engine::Vec2 address, float scale) {
    // At full size the burst covers much of the room, so it changes frames slowly enough to be
    // safe for the eyes; the small one flickers quickly.
    const float frameSeconds = scale < 1 ? 0.05f : 0.35f;
    engine::Sprite* burst = engine::Sprite::create("stage_boss_pandira_effect_1.png");
    if (burst == nullptr) return nullptr;
    burst->setAnchorPoint({0.5f, 0.5f});
    burst->setPosition(addressToRealPoint(address));
    burst->setScale(scale);
    addChild(burst, zShow);
    // Repeats until the burst is removed; callers add their own fading or showing, which runs
    // beside it.
    burst->runAction(engine::RepeatForever::create(burstAnimation(frameSeconds)));
    return burst;
}

void GameFloor4::runPandiraSuccessEffect() {
    engine::Sprite* burst = addPandiraBurst({4.5f, 6}, 0.5f);
    if (burst == nullptr) return;
    burst->setOpacity(192);
    burst->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.4f),
                                              engine::RemoveSelf::create()));
}

// Fades the screen towards white while the characters stay clear of it. They are lifted to 603 and
// 604, above the light at 602, whereas the burst at 600 shines through it. The light and the burst
// both stay until a later scene clears the floor.
void GameFloor4::runPandiraFinalEffect() {
    if (engine::LayerColor* light = addScreenLayer(white, zScreen))
        light->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), engine::FadeTo::create(2, 192)));
    changeObjectZOrderWithObjectId(kodoraObjectId, 604);
    changeObjectZOrderWithObjectId(heroObjectId, 604);
    changeObjectZOrderWithObjectId(pandiraObjectId, 603);
    if (engine::Sprite* burst = addPandiraBurst({5, 3}, 1)) {
        // Kept hidden for 1.2 s, so it appears just as the light starts to rise.
        burst->setVisible(false);
        burst->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), engine::Show::create()));
    }
    if (getExistsGameObjectDefByObjectId(pandiraObjectId).objectId < 0) return;
    if (SpriteAbstract* pandira = getObjectSprite(pandiraObjectId))
        pandira->runAction(engine::EaseOut::create(engine::MoveTo::create(1, addressToRealPoint({4.5f, 4})), 2));
}

// Sends monsters spinning from random screen edges towards one point, one every 0.2 s for up to
// 100 waves, which makes 20 s. The waves run on the floor, so stopping its actions ends them
// early.
void GameFloor4::runPandiraFinalEffect2() {
    removeGauges();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Point target = addressToRealPoint({5, 3.5f});
    auto* wave = engine::CallFunc::create([this, visible, target] {
        // runAfterBoss clears this flag, after which a wave adds nothing.
        if (!monsterRush) return;
        static constexpr int monsters[] = {190, 191, 192, 193, 194};
        engine::Sprite* monster = addFrameSprite("object_" + std::to_string(monsters[lrand48() % 5]) + "_1.png", zScreen);
        if (monster == nullptr) return;
        const float along = static_cast<float>(lrand48() % 1000) / 1000.0f;
        // The floor point at the screen's bottom-left corner; the starting points below are screen
        // positions and need it to follow the scroll.
        const engine::Point origin = engine::Point{0, 0} - getPosition();
        engine::Point start;
        switch (lrand48() % 4) {
            case 0: start = {along * visible.width, 0}; break;
            case 1: start = {along * visible.width, visible.height}; break;
            case 2: start = {0, along * visible.height}; break;
            default: start = {visible.width, along * visible.height}; break;
        }
        monster->setPosition(origin + start);
        // A flight takes 0.4 s and waves come every 0.2 s, so about two monsters are in the air at
        // once.
        monster->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(0.4f, target), engine::RotateBy::create(0.4f, 225)),
            engine::RemoveSelf::create()));
    });
    runAction(engine::Repeat::create(engine::Sequence::create(wave, engine::DelayTime::create(0.2f)), 100));
}

// Turns the object twice on its way to its place, then shows two frames for half a second each. An
// event other than 0 is launched with the first of these frames, `seconds` after the start.
void GameFloor4::spinKodora(float seconds, int eventId) {
    if (getExistsGameObjectDefByObjectId(kodoraObjectId).objectId < 0) return;
    auto* kodora = dynamic_cast<engine::Sprite*>(getObjectSprite(kodoraObjectId));
    if (kodora == nullptr) return;
    kodora->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps{engine::Spawn::create(
        engine::RotateBy::create(seconds, 720), engine::MoveTo::create(seconds, addressToRealPoint({4.5f, 3})))};
    for (const char* frame : {"object_15_3_1.png", "object_15_1_1.png"}) {
        // The pointer is captured bare because the action runs on this very sprite and ends with
        // it.
        steps.push_back(engine::CallFunc::create([kodora, frame] { kodora->setSpriteFrame(frameNamed(frame)); }));
        // Only in the first pass does the list hold exactly two steps, the spin and the frame
        // change, so the event is launched once.
        if (steps.size() == 2 && eventId != 0)
            steps.push_back(engine::CallFunc::create([eventId] { launchOnBossBlock(eventId); }));
        steps.push_back(engine::DelayTime::create(0.5f));
    }
    kodora->runAction(engine::Sequence::create(steps));
}

void GameFloor4::runPandiraFinalEffect3() { spinKodora(6, kodoraTurned); }

void GameFloor4::runKodoraSuccess() {
    // Passes no event, because the flying item below launches its own at the same one-second mark.
    spinKodora(1, 0);
    const GameObjectDef& hero = getExistsGameObjectDefByObjectId(heroObjectId);
    engine::Sprite* item = engine::Sprite::createWithSpriteFrame(frameNamed("item_45.png"));
    // Without an item to throw or a hero to throw it from, the event is launched at once, so that
    // the script does not wait for an animation that never runs.
    if (item == nullptr || hero.objectId < 0) {
        launchOnBossBlock(kodoraSaved);
        return;
    }
    const SpriteAbstract* pandira =
        getExistsGameObjectDefByObjectId(pandiraObjectId).objectId < 0 ? nullptr : getObjectSprite(pandiraObjectId);
    item->setAnchorPoint({0, 0});
    item->setPosition(addressToRealPoint(hero.address));
    addChild(item, zScreen);
    // Without a target sprite the item flies to (4.5, 4), the place where runPandiraFinalEffect
    // sends that object.
    item->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(1, pandira ? pandira->getPosition() : addressToRealPoint({4.5f, 4})),
                              engine::RotateBy::create(1, 360)),
        engine::CallFunc::create([] { launchOnBossBlock(kodoraSaved); }), engine::RemoveSelf::create()));
}

void GameFloor4::runKodoraFailure() { spinKodora(1, kodoraTurned); }

void GameFloor4::runAfterBoss() {
    engine::LayerColor* light = addScreenLayer(white, zWhite);
    if (light == nullptr) return;
    // The rebuilding waits until the white is opaque, so the change from room to sky is not seen.
    light->runAction(engine::Sequence::create(engine::FadeIn::create(1), engine::CallFunc::create([this] {
        monsterRush = false;
        removeAllChildren();
        // Ends the shake, the gauge timer and the monster waves. It comes before the reset of the
        // position, which a running shake would shift again.
        stopAllActions();
        // With the layer at the origin, floor and screen positions coincide, and the closing
        // scenes place their sprites by screen size alone.
        setPosition({0, 0});
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        engine::Sprite* sky = engine::Sprite::create("stage_after_boss_bg_1.png");
        engine::Sprite* clouds = engine::Sprite::create("stage_after_boss_bg_2.png");
        for (engine::Sprite* picture : {sky, clouds}) {
            if (picture == nullptr) continue;
            picture->setAnchorPoint({0, 0});
            picture->setPosition({0, 0});
            addChild(picture, picture == sky ? 200 : 201);
        }
        // The rushing clouds pulse gently rather than blink, to stay safe for the eyes.
        if (clouds != nullptr)
            clouds->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(0.4f, 96), engine::FadeTo::create(0.4f, 255))));
        // The first white layer went with the other children; this one takes over at full opacity
        // and uncovers the sky over 1 s.
        if (engine::LayerColor* fade = addScreenLayer(white, zWhite)) {
            fade->setOpacity(255);
            fade->runAction(engine::Sequence::create(engine::FadeOut::create(1), engine::RemoveSelf::create()));
        }
        // The later closing scenes find the hero by this tag. It spins without end while it falls
        // from the top edge to the middle in 2 s.
        if (engine::Sprite* hero = addFrameSprite("object_0_1_1.png", 500, tagHeroAfterBoss)) {
            hero->setAnchorPoint({0.5f, 0.5f});
            hero->setPosition({visible.width / 2, visible.height});
            hero->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 180)));
            hero->runAction(engine::MoveBy::create(2, {0, -visible.height / 2}));
        }
    })));
}

// Lets the second figure fall towards the hero, hides the moment they meet behind a white flash
// and then raises one parachute in place of both. The steps run on separate nodes and meet only
// through their times, so the 2 s delays must change together.
void GameFloor4::runAfterBossKodora() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    if (engine::Sprite* kodora = addFrameSprite("object_15_1_1.png", 500)) {
        kodora->setAnchorPoint({0.5f, 0.5f});
        kodora->setPosition({visible.width / 2, visible.height});
        kodora->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, -180)));
        // Stops one sprite height above the middle, where the hero is: on a screen 480 high with a
        // sprite of 32 it falls 208 and ends at 272, with the hero at 240.
        kodora->runAction(engine::Sequence::create(
            engine::MoveBy::create(2, {0, -(visible.height / 2 - kodora->getContentSize().height)}), engine::Hide::create()));
    }
    if (engine::LayerColor* flash = addScreenLayer(white, zWhite))
        flash->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::FadeTo::create(0, 255),
                                                  engine::DelayTime::create(0.05f), engine::FadeOut::create(0.5f),
                                                  engine::RemoveSelf::create()));
    // Timed to the flash, which jumps to full white at 2 s, so the hero's disappearance is
    // covered.
    runAction(engine::Sequence::create(engine::DelayTime::create(2),
                                       engine::CallFunc::create([this] { removeChildByTag(tagHeroAfterBoss); })));
    if (engine::Sprite* parachute = engine::Sprite::create("stage_after_boss_parachute_2.png")) {
        parachute->setAnchorPoint({0.5f, 1});
        // Anchored at its top edge and placed at height 0, the parachute waits just below the
        // screen until it rises at 3 s.
        parachute->setPosition({visible.width / 2, 0});
        addChild(parachute, 500);
        parachute->runAction(engine::Sequence::create(
            engine::DelayTime::create(3),
            engine::EaseOut::create(engine::MoveTo::create(1, {visible.width / 2, visible.height - 60}), 2)));
    }
}

void GameFloor4::runAfterBossFall() {
    engine::Node* hero = getChildByTag(tagHeroAfterBoss);
    if (hero == nullptr) return;
    // Stopping everything also stops the spin, so it is started again next to the new fall.
    hero->stopAllActions();
    hero->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 180)));
    hero->runAction(engine::MoveTo::create(2, {engine::Director::getInstance().getVisibleSize().width / 2, 0}));
}

void GameFloor4::runAfterBossParachute() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::Node* hero = getChildByTag(tagHeroAfterBoss);
    engine::Point from{visible.width / 2, visible.height / 2};
    if (hero != nullptr) {
        hero->stopAllActions();
        hero->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 180)));
        hero->runAction(engine::MoveBy::create(2, {0, -80}));
        // The move has only been queued, so the hero's position is still the old one; adding the
        // 80 points gives where it will be after 2 s, when the parachute opens. Without a hero it
        // opens in the middle of the screen.
        from = hero->getPosition() + engine::Vec2(0, -80);
    }
    engine::Sprite* parachute = engine::Sprite::create("stage_after_boss_parachute_1.png");
    if (parachute == nullptr) return;
    parachute->setAnchorPoint({0.5f, 1});
    parachute->setPosition(from);
    parachute->setVisible(false);
    addChild(parachute, 500);
    const auto swing = [](engine::Vec2 by, float degrees) {
        return engine::EaseInOut::create(
            engine::Spawn::create(engine::MoveBy::create(0.4f, by), engine::RotateBy::create(0.4f, degrees)), 2);
    };
    // The three swings cancel out sideways, 40 - 80 + 40 = 0, and lift the parachute by 300 points
    // in 1.2 s.
    parachute->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::Show::create(),
                                                  swing({40, 120}, 30), swing({-80, 120}, -60), swing({40, 60}, 3)));
}

}  // namespace Qv
