/*
 * Runs a slot machine with three drums, a prize table and a close button. A start reports the
 * stake event, fixes the marks in setResult and rolls the drums to them; when the last drum stops,
 * onStopped values the marks with cashOut, reports the prize event and starts a prize show. The
 * flag busy ties this together: it is set during a spin, a show or a look at the prize table and
 * keeps new presses out. Figures and coins live on the effect layer, which is emptied when the
 * show's timer runs out.
 */
#include "game/modules/slot/GameEventModuleSlot.h"

#include <cstdlib>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/CreateWithInit.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/modules/CloseButton.h"
#include "game/modules/FixedSprite.h"
#include "game/modules/slot/GameEventModuleSlotDrumLayer.h"
#include "game/persistence/ModelPlayer.h"
#include "game/platform/OSHandler.h"
#include "game/script/GameBlock4.h"
#include "game/sound/JukeBox.h"

namespace Qv {

namespace {

constexpr int tagTimer = 200;
constexpr int dimZOrder = 200;
constexpr int bgZOrder = 300;
constexpr int buttonZOrder = 500;
constexpr int drumZOrder = 500;
constexpr int overlayZOrder = 600;
// Inside the effect layer coins lie above the figures, which are added at 1.
constexpr int coinZOrder = 2;
// Spins with at most this much gold always win.
constexpr int favourableGold = 200;
constexpr int drawRange = 1000;

// A button is two sprites at one place, one for each look, found again by their tags.
struct Button {
    int tagOff;
    int tagOn;
    const char* fileOff;
    const char* fileOn;
    engine::Vec2 anchor;
};
constexpr Button startButton{GameEventModuleSlot::tagStart, GameEventModuleSlot::tagStartOn,
                             "event_slot_start_button_off.png", "event_slot_start_button_on.png", {0, 0}};
constexpr Button tariffButton{GameEventModuleSlot::tagButtonTarrif, GameEventModuleSlot::tagButtonTarrifOn,
                              "event_slot_tarrif_button_off.png", "event_slot_tarrif_button_on.png", {0, 0}};
constexpr Button closeButton{GameEventModuleSlot::tagClose, GameEventModuleSlot::tagCloseOn, CloseButton::normalFile,
                             CloseButton::pressedFile, {0.5f, 1}};

// The pattern of the small prizes' coins: GET and an exclamation mark, 5 rows of 17 cells.
constexpr const char* smallPattern[] = {
    "11110111101111101", "10000100000010001", "10110111100010001", "10010100000010000", "11110111100010001",
};

void addButton(engine::Node* module, const Button& button, engine::Vec2 position) {
    for (bool pressed : {false, true}) {
        engine::Sprite* sprite = FixedSprite::create(pressed ? button.fileOn : button.fileOff);
        sprite->setAnchorPoint(button.anchor);
        sprite->setPosition(position);
        // The released sprite lies one step above the pressed one, which stays visible all the
        // time, so toggling the upper sprite is enough to switch looks.
        module->addChild(sprite, pressed ? buttonZOrder : buttonZOrder + 1, pressed ? button.tagOn : button.tagOff);
    }
}

// A press on a button: its released look is hidden so the pressed one beneath shows.
bool pressButton(engine::Node* module, const Button& button, engine::Vec2 point, bool& pressed) {
    engine::Node* off = module->getChildByTag(button.tagOff);
    if (off == nullptr || !off->getBoundingBox().containsPoint(point)) return false;
    pressed = true;
    off->setVisible(false);
    return true;
}

// The end of a press: the released look comes back; true when the press ends on the button.
bool releaseButton(engine::Node* module, const Button& button, engine::Vec2 point, bool& pressed) {
    // A release counts only if the same button took the press; a touch that began elsewhere and
    // ends here does nothing.
    if (!pressed) return false;
    engine::Node* off = module->getChildByTag(button.tagOff);
    if (off == nullptr) return false;
    off->setVisible(true);
    if (!off->getBoundingBox().containsPoint(point)) return false;
    pressed = false;
    return true;
}

// Gives a whole number from 0 to range − 1, so randomUpTo(41) - 20 runs from −20 to 20. The range
// must be above 0, as it is the divisor.
float randomUpTo(long range) { return static_cast<float>(lrand48() % range); }

}  // namespace

GameEventModuleSlot* GameEventModuleSlot::create() { return engine::createWithInit<GameEventModuleSlot>(); }

bool GameEventModuleSlot::init() {
    if (!GameEventModuleAbstract::init()) return false;
    // show looks for a frame of this atlas in the cache, so it has to be registered beforehand.
    SpriteCacheCenter::getInstance()->registerPlist(atlasFile);
    setAnchorPoint({0, 0});
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    addChild(engine::LayerColor::create({0, 0, 0, 128}), dimZOrder);

    engine::Sprite* bg = FixedSprite::create("event_slot_bg.png");
    bg->setAnchorPoint({0.5f, 1});
    bg->setPosition(imagePosition);
    addChild(bg, bgZOrder, tagImage);
    const float x = imagePosition.x;
    const float y = imagePosition.y;

    engine::Sprite* tariff = FixedSprite::create("event_slot_tarrif.png");
    tariff->setAnchorPoint({0.5f, 1});
    tariff->setPosition({x, y - 68});
    // The table's visibility doubles as state: the touch handlers ask it whether the table is
    // open.
    tariff->setVisible(false);
    addChild(tariff, overlayZOrder, tagTarrif);

    addButton(this, startButton, {x - 54, y - 218});
    addButton(this, tariffButton, {x - 100, y - 216});
    addButton(this, closeButton, {visible.width * 0.5f, y - bg->getContentSize().height});

    // Each entry holds a drum's tag, its offset from the middle and the second argument of its
    // create call. With the 32 points taken off below, the drums stand at x − 100, x − 34 and x +
    // 34.
    const std::pair<int, std::pair<float, int>> drums[] = {
        {tagRollLeft, {-68, 10}}, {tagRollCenter, {-2, 11}}, {tagRollRight, {66, 8}}};
    int number = 0;
    for (const auto& [tag, place] : drums) {
        GameEventModuleSlotDrumLayer* drumLayer = GameEventModuleSlotDrumLayer::create(number++, place.second);
        // start uses all three drums without testing for null, so a machine lacking one must not
        // come into being.
        if (drumLayer == nullptr) return false;
        drumLayer->setPosition({x + place.first - 32, y - 160});
        addChild(drumLayer, drumZOrder, tag);
    }

    // The layer is as large as the visible area because the shows place and move their figures by
    // its content size.
    engine::Node* effects = engine::Layer::create();
    effects->setAnchorPoint({0, 0});
    effects->setContentSize(visible);
    effects->setPosition({0, 0});
    addChild(effects, overlayZOrder, tagEffectLayer);
    return true;
}

GameEventModuleSlotDrumLayer* GameEventModuleSlot::drum(int tag) const {
    return dynamic_cast<GameEventModuleSlotDrumLayer*>(getChildByTag(tag));
}

engine::Node* GameEventModuleSlot::effectLayer() const { return getChildByTag(tagEffectLayer); }

void GameEventModuleSlot::show(int, int event) {
    // The frame slot_1.png stands for the whole atlas: without it the machine stays hidden, and
    // the report keeps the script from waiting.
    if (SpriteCacheCenter::getInstance()->getSpriteFrameWithName("slot_1.png") == nullptr) {
        engine::logWarning("missing-file", std::string(atlasFile) + ": no frame slot_1.png, the slot machine stays closed");
        reportNextEventOrFinish();
        return;
    }
    // The second argument is the event to launch on closing, not the number of a definition; the
    // group is ignored.
    closeEvent = static_cast<unsigned int>(event);
    resume();
}

void GameEventModuleSlot::dismiss() {
    // A show still running is cut short: the machine is idle when it opens again.
    removeChildByTag(tagTimer);
    // With the timer gone endEffect will not run, so its work is done here: the effect layer is
    // emptied and busy is released.
    effectLayer()->removeAllChildren();
    busy = false;
    // Presses still open are forgotten and the released looks restored, so a touch that ends after
    // the next show is not taken for the end of an old press.
    closePressed = startPressed = tariffPressed = false;
    for (const Button* button : {&startButton, &tariffButton, &closeButton})
        getChildByTag(button->tagOff)->setVisible(true);
    getChildByTag(tagTarrif)->setVisible(false);
    suspend();
}

void GameEventModuleSlot::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    const std::optional<engine::Vec2> point = firstTouchPoint(touches);
    if (!point || busy || getChildByTag(tagTarrif)->isVisible()) return;
    // The chain stops at the first button hit, so one touch presses at most one button.
    pressButton(this, tariffButton, *point, tariffPressed) || pressButton(this, closeButton, *point, closePressed) ||
        pressButton(this, startButton, *point, startPressed);
}

void GameEventModuleSlot::respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    const std::optional<engine::Vec2> point = firstTouchPoint(touches);
    if (!point) return;
    // This test has to come before the one for busy: the open table sets busy itself, and a
    // release anywhere must still close it.
    if (getChildByTag(tagTarrif)->isVisible()) return hideTariff();
    if (busy) return;
    if (releaseButton(this, tariffButton, *point, tariffPressed)) return showTariff();
    if (releaseButton(this, closeButton, *point, closePressed)) return reportLaunch(static_cast<int>(closeEvent));
    if (releaseButton(this, startButton, *point, startPressed)) start();
}

void GameEventModuleSlot::respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {
    closePressed = false;
}

void GameEventModuleSlot::showTariff() {
    if (busy) return;
    // Marking the machine busy keeps a spin from starting behind the table; hideTariff releases
    // it.
    busy = true;
    getChildByTag(tagTarrif)->setVisible(true);
}

void GameEventModuleSlot::hideTariff() {
    busy = false;
    getChildByTag(tagTarrif)->setVisible(false);
}

void GameEventModuleSlot::start() {
    if (busy) return;
    // The sound answers the press even when the player cannot pay the stake.
    playSlotStopSe();
    // The gold is read before the stake event is reported, so the favourable limit below applies
    // to the amount held before paying.
    const int gold = ModelPlayer::find().gold;
    if (gold < stake) return;
    busy = true;
    // busy is set before the report, and the report comes before the draw, because the launched
    // script may close the machine; in that case no drum is rolled.
    reportLaunch(stakeEvent);
    if (!isShown()) {  // the block had no script for the stake and the machine was closed
        busy = false;
        return;
    }
    // The same pseudo-random generator as the scripts, so that a seeded replay spins alike.
    setResult(gold <= favourableGold, static_cast<int>(lrand48() % drawRange));

    GameEventModuleSlotDrumLayer* drums[] = {drum(tagRollLeft), drum(tagRollCenter), drum(tagRollRight)};
    int previous = 0;
    for (int i = 0; i < 3; ++i) {
        // Adding a whole strip length ends on the same mark one turn later. The first drum thus
        // avoids very short rolls, and each later drum goes further than the one before. On a
        // strip of 20 marks, distances of 5, 9 and 12 would become 25, 29 and 32.
        int steps = drums[i]->getDistanceForMark(result[static_cast<size_t>(i)]);
        if (i == 0 && steps <= 7) steps += GameEventModuleSlotDrumLayer::stripLength;
        while (i > 0 && steps <= previous) steps += GameEventModuleSlotDrumLayer::stripLength;
        previous = steps;
        // A drum bound for mark 5 gets the sound that playCatSe uses, the others the one of
        // playSlotStopSe.
        const unsigned int sound = result[static_cast<size_t>(i)] == 5 ? 19 : 4;
        std::function<void()> callBack;
        // Only the last drum, which has the longest way, carries the call-back, so a spin is
        // valued once.
        if (i == 2) callBack = [this] { onStopped(this); };
        drums[i]->roll(sound, steps, std::move(callBack));
    }
}

// Fills result from r, a number from 0 to 999. Some branches insert a mark and leave four entries;
// the drums and cashOut use the first three, and the insertion index of 0 to 2 keeps the new mark
// among them.
void GameEventModuleSlot::setResult(bool favourable, int r) {
    result.clear();
    // The flag is good for one spin: it forces the top prize ahead of any draw and is cleared at
    // once.
    if (GameBlock4::enchantSlot) {
        GameBlock4::enchantSlot = false;
        result = {1, 1, 1};
        return;
    }
    auto three = [this](int mark) { result = {mark, mark, mark}; };
    if (favourable) {
        // Each outcome here is a triple: mark 4 for 968 of the 1000 numbers, mark 6 for 20, mark 5
        // for 10 and mark 1 for 2.
        three(r >= 32 ? 4 : r >= 12 ? 6 : r >= 2 ? 5 : 1);
        return;
    }
    static constexpr int pool[] = {2, 3, 4, 5, 6};
    // The three marks come from r itself: 437 gives 437 % 5 = 2, 43 % 5 = 3 and 4 % 5 = 4, hence
    // the marks 4, 5 and 6. Mark 1 is not in the pool, so it appears only where a branch puts it.
    const std::vector<int> digits = {pool[r % 5], pool[(r / 10) % 5], pool[(r / 100) % 5]};
    const auto at = static_cast<std::ptrdiff_t>(r % 3);
    if (r >= 900) {
        // Exactly one 1 shows, which pays 20. For r = 905 the digits 2, 2, 6 get a 1 at index 2,
        // and the drums show 2, 2, 1.
        result = digits;
        result.insert(result.begin() + at, 1);
    } else if (r >= 820) {
        // The inserted mark pushes one 1 out of the first three, leaving two, which pays 50: r =
        // 820 gives 1, 2, 1.
        result = {1, 1, 1};
        result.insert(result.begin() + at, pool[r % 5]);
    } else if (r >= 770) {
        // The triples take 50 numbers for mark 2, then 40 for mark 3, 30 for mark 4, 20 for mark
        // 6, 10 for mark 5 and 2 for mark 1.
        three(2);
    } else if (r >= 730) {
        three(3);
    } else if (r >= 700) {
        three(4);
    } else if (r >= 680) {
        three(6);
    } else if (r >= 670) {
        three(5);
    } else if (r >= 668) {
        three(1);
    } else {
        result = digits;
        // The 668 numbers below must not pay, so a chance triple is broken up with a different
        // mark: r = 0 gives 2, 2, 2 and becomes 5, 2, 2.
        if (result[0] == result[1] && result[1] == result[2])
            result.insert(result.begin() + at, result[static_cast<size_t>(at)] == 5 ? 6 : 5);
    }
}

int GameEventModuleSlot::cashOut(const std::vector<int>& marks) {
    // Fewer than three marks pay nothing, and a fourth one is never read.
    if (marks.size() < 3) return 0;
    if (marks[0] == marks[1] && marks[1] == marks[2]) {
        switch (marks[0]) {
        case 1: return 10000;
        case 5: return 1000;
        case 6: return 600;
        case 4: return 400;
        case 3: return 200;
        case 2: return 100;
        default: return 0;
        }
    }
    // Three ones have already returned above, so the count is at most two here.
    const int ones = (marks[0] == 1) + (marks[1] == 1) + (marks[2] == 1);
    return ones == 2 ? 50 : ones == 1 ? 20 : 0;
}

void GameEventModuleSlot::onStopped(engine::Node*) {
    const int prize = cashOut(result);
    if (prize == 0) {
        // A lost spin frees the machine at once; after a win busy stays set until endEffect.
        busy = false;
        return;
    }
    JukeBox* sound = JukeBox::getInstance();
    if (prize == 10000) {
        sound->playSE(17);
        reportLaunch(3000);
        runVorbEffect();
        // Each kind of show has its own bit, and the four prizes below 400 share 0x20. Nothing
        // here clears the bits, so kinds add up over spins and openings.
        seenEffects |= 0x2;
    } else if (prize == 1000) {
        playSlotHitSe();
        reportLaunch(3003);
        runCatEffect();
        seenEffects |= 0x4;
    } else if (prize == 600) {
        playSlotHitSe();
        reportLaunch(3004);
        runSevenEffect();
        seenEffects |= 0x8;
    } else if (prize == 400) {
        playSlotHitSe();
        reportLaunch(3005);
        runHeartEffect();
        seenEffects |= 0x10;
    } else {
        playSlotHitSe();
        runSmallEffect();
        seenEffects |= 0x20;
        reportLaunch(prize == 200 ? 3006 : prize == 100 ? 3007 : prize == 50 ? 3001 : 3002);
    }
    int kinds = 0;
    // Counts the kinds seen so far: 0x26 holds 0x2, 0x4 and 0x20, which makes three and earns the
    // achievement.
    for (unsigned int kind : {0x2u, 0x4u, 0x8u, 0x10u, 0x20u}) kinds += (seenEffects & kind) != 0;
    if (kinds >= 3) OSHandler::gameCenterAchievementSubmit("floor3_slot", 100);
}

// --- prize shows ---

void GameEventModuleSlot::endEffectAfter(float seconds) {
    // The delay runs on an empty node of its own, so dismiss can cancel it by removing the node by
    // its tag.
    engine::Node* timer = engine::Node::create();
    addChild(timer, 0, tagTimer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                              engine::CallFuncN::create([this](engine::Node* node) { endEffect(node); }),
                                              engine::RemoveSelf::create()));
}

void GameEventModuleSlot::endEffect(engine::Node*) {
    busy = false;
    // Coins remove themselves after their motion, but figures stay until they are cleared here.
    effectLayer()->removeAllChildren();
}

void GameEventModuleSlot::onEffectEnded(engine::Node* node) { node->removeFromParent(); }

void GameEventModuleSlot::addCoin(engine::Vec2 start, float delay, engine::FiniteTimeAction* motion, float rotation) {
    engine::SpriteBatchNode* batch = SpriteCacheCenter::getInstance()->getOrCreateSpriteBatchNodeWithName("slot_effect_gold.png");
    engine::Sprite* coin = batch ? engine::Sprite::createWithTexture(batch->getTexture()) : nullptr;
    // Without the coin picture the show goes on with its figures and sounds.
    if (coin == nullptr) return;
    coin->setPosition(start);
    // The coin waits unseen at its start until its delay is over.
    coin->setVisible(false);
    effectLayer()->addChild(coin, coinZOrder);
    std::vector<engine::FiniteTimeAction*> actions{engine::DelayTime::create(delay), engine::Show::create()};
    // The turn is given the motion's duration, so both end together; a rotation of 0 leaves the
    // motion on its own.
    if (rotation != 0) actions.push_back(engine::Spawn::create(motion, engine::RotateBy::create(motion->getDuration(), rotation)));
    else actions.push_back(motion);
    actions.push_back(engine::CallFuncN::create([this](engine::Node* node) { onEffectEnded(node); }));
    coin->runAction(engine::Sequence::create(actions));
}

engine::Node* GameEventModuleSlot::addFigure(const char* frameOrFile, engine::Vec2 position, float scale) {
    // The characters are frames of the object atlas; the other figures are pictures of their own.
    const bool isFrame = std::string(frameOrFile).rfind("object_", 0) == 0;
    engine::Sprite* figure =
        isFrame ? engine::Sprite::createWithSpriteFrameName(frameOrFile) : FixedSprite::create(frameOrFile);
    // An empty sprite stands in for a missing frame, because callers run actions on the returned
    // node without testing it.
    if (figure == nullptr) figure = engine::Sprite::create();
    figure->setPosition(position);
    figure->setScale(scale);
    effectLayer()->addChild(figure, 1);
    return figure;
}

void GameEventModuleSlot::runSmallEffect() {
    const engine::Size layer = effectLayer()->getContentSize();
    const float coinSize = 16;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 17; ++column) {
            if (smallPattern[row][column] != '1') continue;
            // The pattern starts wholly left of the screen: column 0 at −272 and column 16 at −16.
            // The first slide of one layer width brings it into view, the second carries it out to
            // the right.
            const engine::Vec2 start{static_cast<float>(column - 17) * coinSize,
                                     imagePosition.y - 100 - static_cast<float>(row) * coinSize};
            // Rotation is 0 because the motion contains its own two half turns.
            addCoin(start, 0,
                    engine::Sequence::create(
                        engine::EaseOut::create(engine::MoveBy::create(0.6f, {layer.width, 0}), 2),
                        engine::DelayTime::create(0.5f), engine::RotateBy::create(0.25f, 180),
                        engine::RotateBy::create(0.25f, 180), engine::DelayTime::create(0.5f),
                        engine::EaseIn::create(engine::MoveBy::create(0.6f, {layer.width, 0}), 2)));
        }
    }
    endEffectAfter(2.2f);
}

void GameEventModuleSlot::runHeartEffect() {
    const engine::Size layer = effectLayer()->getContentSize();
    const float floorY = imagePosition.y - 280;
    addFigure("object_0_4_1.png", {layer.width * 0.7f, floorY});
    engine::Node* person = addFigure("object_2_1_1.png", {layer.width * 0.3f, floorY});
    // Twenty rounds of 0.6 s keep the figure stepping for 12 s.
    person->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::CallFuncN::create([](engine::Node* n) {
                                     static_cast<engine::Sprite*>(n)->setSpriteFrame("object_2_1_2.png");
                                 }),
                                 engine::DelayTime::create(0.3f), engine::CallFuncN::create([](engine::Node* n) {
                                     static_cast<engine::Sprite*>(n)->setSpriteFrame("object_2_1_1.png");
                                 }),
                                 engine::DelayTime::create(0.3f)),
        20));
    engine::Node* heart = addFigure("slot_effect_heart.png", {layer.width * 0.5f, floorY + 48}, 0.5f);
    heart->setVisible(false);
    // The heart appears after 4 s, together with the second sound below, and hops four times on
    // the spot.
    heart->runAction(engine::Sequence::create(engine::DelayTime::create(4), engine::Show::create(),
                                              engine::JumpBy::create(2, {0, 0}, 20, 4)));
    engine::Node* granny = addFigure("slot_effect_bba_1.png", {layer.width + 48, imagePosition.y});
    // After 13 s the figure rushes from 48 points beyond the right edge to 48 points beyond the
    // left one, sinking by 60 % of the layer's height.
    granny->runAction(engine::Sequence::create(engine::DelayTime::create(13),
                                               engine::MoveBy::create(0.4f, {-layer.width - 96, -layer.height * 0.6f})));
    // The delays add up, so the sounds come 1, 4, 8 and 13 s into the show; the last one marks the
    // rush above.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([] { JukeBox::getInstance()->playSE(11); }),
        engine::DelayTime::create(3), engine::CallFunc::create([this] { playOpenSe(); }),
        engine::DelayTime::create(4), engine::CallFunc::create([this] { playSlotHitSe(); }),
        engine::DelayTime::create(5), engine::CallFunc::create([this] { playHeartSe(); })));
    for (int i = 0; i < 10; ++i) {
        // The coins set off between 13.6 and 14 s and fly for 1.4 s, well within the 18.5 s of the
        // show.
        addCoin({0, floorY}, 13.6f + randomUpTo(400) * 0.001f,
                engine::Sequence::create(engine::JumpBy::create(1, {layer.width * 0.5f, 0}, 160, 1),
                                         engine::JumpBy::create(0.4f, {40, 0}, 40, 1)),
                720);
    }
    endEffectAfter(18.5f);
}

void GameEventModuleSlot::runSevenEffect() {
    const engine::Size layer = effectLayer()->getContentSize();
    const engine::Vec2 seven{layer.width * 0.5f, imagePosition.y - 140};
    addFigure("object_11_1.png", seven, 4);
    engine::Node* hero = addFigure("object_0_1_1.png", {layer.width * 0.2f, seven.y - 100});
    hero->runAction(engine::Sequence::create(
        engine::MoveBy::create(3, {layer.width * 0.2f, 0}), engine::CallFuncN::create([](engine::Node* n) {
            static_cast<engine::Sprite*>(n)->setSpriteFrame("object_0_4_1.png");
        })));
    // The sounds fall at 2 s and 7.5 s, the second just before the coins burst out.
    runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::CallFunc::create([this] { playOpenSe(); }),
                                       engine::DelayTime::create(5.5f),
                                       engine::CallFunc::create([this] { playSlotHitSe(); })));
    for (int i = 0; i < 100; ++i) {
        const engine::Vec2 start{seven.x + randomUpTo(41) - 20, seven.y + randomUpTo(21) - 10};
        // Coins leave from 7.8 to about 8.25 s and fly for 0.5 s, up to 100 points each way, so
        // the last one is done before the show ends at 9 s.
        addCoin(start, 7.8f + randomUpTo(600) * 0.00075f,
                engine::EaseOut::create(engine::MoveBy::create(0.5f, {randomUpTo(201) - 100, randomUpTo(201) - 100}), 2));
    }
    endEffectAfter(9);
}

// The figure runs in for 3.2 s and jumps twice on the spot, with a sound before each jump and the
// hit sound at 4.2 s.
engine::FiniteTimeAction* GameEventModuleSlot::createCatSequence() {
    return engine::Sequence::create(
        engine::MoveBy::create(3.2f, {220, 0}), engine::CallFunc::create([this] { playCatSe(); }),
        engine::JumpBy::create(0.5f, {0, 0}, 80, 1), engine::CallFunc::create([this] { playCatSe(); }),
        engine::JumpBy::create(0.5f, {0, 0}, 80, 1), engine::CallFunc::create([this] { playSlotHitSe(); }));
}

void GameEventModuleSlot::runCatEffect() {
    const engine::Size layer = effectLayer()->getContentSize();
    addFigure("image_58.png", {layer.width * 0.5f, imagePosition.y - 140});
    engine::Node* cat = addFigure("image_28.png", {-60, imagePosition.y - 240}, 0.4f);
    cat->runAction(createCatSequence());
    for (int i = 0; i < 200; ++i) {
        const engine::Vec2 start{randomUpTo(static_cast<long>(layer.width)), imagePosition.y - 280};
        // The first jump reaches 160 to 459 points and the second 30 % of that, so a jump of 200
        // is followed by one of 60.
        const float height = 160 + randomUpTo(300);
        addCoin(start, 7.6f + randomUpTo(1000) * 0.00075f,
                engine::Sequence::create(engine::JumpBy::create(0.4f, {0, 0}, height, 1),
                                         engine::JumpBy::create(0.4f, {0, 0}, height * 0.3f, 1)),
                360);
    }
    endEffectAfter(9);
}

void GameEventModuleSlot::runVorbEffect() {
    const engine::Size layer = effectLayer()->getContentSize();
    // The coin sound repeats every 0.05 s for 5 s, starting half a second into the show.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::Repeat::create(engine::Sequence::create(engine::CallFunc::create([this] { playCoinSe(); }),
                                                        engine::DelayTime::create(0.05f)),
                               100)));
    // Four equal falls take a coin from 16 points above the layer down to a height of 50: a layer
    // 480 high gives (480 + 16 − 50) / 4 = 111.5 points each.
    const float fall = (layer.height + 16 - 50) / 4;
    for (int i = 0; i < 1000; ++i) {
        const engine::Vec2 start{randomUpTo(static_cast<long>(layer.width)), layer.height + 16};
        std::vector<engine::FiniteTimeAction*> moves;
        for (int k = 0; k < 4; ++k) moves.push_back(engine::MoveBy::create(0.15f, {0, -fall}));
        // After landing, the coin bounces once, up to 100 points to either side.
        moves.push_back(engine::JumpBy::create(0.4f, {randomUpTo(200) - 100, 0}, 100 + randomUpTo(100), 1));
        // The starts are spread over about 4.5 s and each coin moves for 1 s, so the last is gone
        // by 5.5 s, before the show ends at 6 s.
        addCoin(start, randomUpTo(6000) * 0.00075f, engine::Sequence::create(moves), 720);
    }
    endEffectAfter(6);
}

// The shows time their sounds in action sequences and leave the sound numbers to these helpers.
void GameEventModuleSlot::playSlotHitSe() { JukeBox::getInstance()->playSE(2); }
void GameEventModuleSlot::playSlotStopSe() { JukeBox::getInstance()->playSE(4); }
void GameEventModuleSlot::playHeartSe() { JukeBox::getInstance()->playSE(5); }
void GameEventModuleSlot::playOpenSe() { JukeBox::getInstance()->playSE(6); }
void GameEventModuleSlot::playCoinSe() { JukeBox::getInstance()->playSE(18); }
void GameEventModuleSlot::playCatSe() { JukeBox::getInstance()->playSE(19); }

}  // namespace Qv
