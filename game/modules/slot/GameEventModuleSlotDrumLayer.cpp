/*
 * Shows one drum as a fixed window over a wrapper node with three mark sprites, and turns it by
 * sliding that wrapper. No long strip is scrolled: for each step the wrapper drops by one mark and
 * jumps back, and the sprites take the marks one place further on. `currentPosition` ties this
 * together, since getDistanceForMark counts steps from it and readyNextPosition moves it on by
 * one.
 */
#include "game/modules/slot/GameEventModuleSlotDrumLayer.h"

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "game/sound/JukeBox.h"

namespace Qv {

namespace {

// Each strip holds every mark from 1 to 6, so getDistanceForMark finds any of these within 15
// steps.
constexpr int strips[3][GameEventModuleSlotDrumLayer::stripLength] = {
    {2, 1, 4, 2, 4, 3, 5, 2, 4, 6, 6, 6, 2, 3, 2, 4},
    {3, 4, 1, 2, 5, 3, 2, 3, 2, 3, 6, 2, 3, 4, 3, 2},
    {3, 1, 2, 4, 3, 2, 5, 6, 2, 4, 3, 2, 4, 5, 2, 4},
};
constexpr float stepMove = 0.14f;
constexpr float stepPause = 0.01f;
constexpr double shiftGuard = 0.07;
constexpr int markZOrder = 500;

std::string markFrame(int mark) { return "slot_" + std::to_string(mark) + ".png"; }

int wrap(int position) {
    const int n = GameEventModuleSlotDrumLayer::stripLength;
    // The remainder of a negative position is negative, hence the added n: -2 becomes -2 + 16 =
    // 14, while 17 becomes 1.
    return ((position % n) + n) % n;
}

}  // namespace

GameEventModuleSlotDrumLayer* GameEventModuleSlotDrumLayer::create(int drum, int position) {
    return engine::createWithInit<GameEventModuleSlotDrumLayer>(drum, position);
}

bool GameEventModuleSlotDrumLayer::init(int drumNumber, int position) {
    if (drumNumber < 0 || drumNumber > 2 || !engine::ClippingNode::init()) return false;
    drum = drumNumber;
    currentPosition = wrap(position);
    engine::DrawNode* stencil = engine::DrawNode::create();
    // The stencil is one mark in size and stays put while the wrapper slides, so the sprites above
    // and below are cut off.
    stencil->drawPolygon({{0, 0}, {0, markHeight}, {markWidth, markHeight}, {markWidth, 0}}, {255, 255, 255, 255}, 0,
                         {255, 255, 255, 255});
    setStencil(stencil);
    setInverted(false);

    engine::Node* wrapper = engine::Node::create();
    wrapper->setPosition({0, 0});
    addChild(wrapper, 0, tagWrapper);
    const std::pair<int, float> marks[] = {
        {tagMarkSpriteTop, markHeight}, {tagMarkSpriteMiddle, 0}, {tagMarkSpriteBottom, -markHeight}};
    for (const auto& [tag, y] : marks) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({0, y});
        wrapper->addChild(sprite, markZOrder, tag);
    }
    showMarks(markAt(drum, currentPosition), markAt(drum, currentPosition - 1), markAt(drum, currentPosition - 2));
    return true;
}

int GameEventModuleSlotDrumLayer::markAt(int drumNumber, int position) {
    return strips[drumNumber < 0 || drumNumber > 2 ? 0 : drumNumber][wrap(position)];
}

int GameEventModuleSlotDrumLayer::getDistanceForMark(int mark) const {
    // On drum 0 at position 0, mark 5 is 6 steps ahead; from position 7 the search wraps round and
    // gives 15.
    for (int i = 0; i < stripLength; ++i)
        if (markAt(drum, currentPosition + i) == mark) return i;
    return 0;
}

void GameEventModuleSlotDrumLayer::showMarks(int top, int middle, int bottom) {
    engine::Node* wrapper = getChildByTag(tagWrapper);
    const std::pair<int, int> marks[] = {
        {tagMarkSpriteTop, top}, {tagMarkSpriteMiddle, middle}, {tagMarkSpriteBottom, bottom}};
    for (const auto& [tag, mark] : marks)
        if (auto* sprite = dynamic_cast<engine::Sprite*>(wrapper->getChildByTag(tag)))
            sprite->setSpriteFrame(markFrame(mark));
}

void GameEventModuleSlotDrumLayer::roll(unsigned int sound, int steps, std::function<void()> callBack) {
    std::vector<engine::FiniteTimeAction*> actions;
    for (int i = 0; i < steps; ++i) {
        actions.push_back(engine::MoveBy::create(stepMove, {0, -markHeight}));
        // Without this return to the origin the wrapper would sink 80 points further with each
        // step and carry the sprites out of the window. With `steps` 0 none of this is queued, and
        // the sound and call-back follow at once.
        actions.push_back(engine::Place::create({0, 0}));
        actions.push_back(engine::CallFuncN::create([this](engine::Node* node) { readyNextPosition(node); }));
        actions.push_back(engine::DelayTime::create(stepPause));
    }
    actions.push_back(engine::CallFunc::create([sound] { JukeBox::getInstance()->playSE(sound); }));
    if (callBack) actions.push_back(engine::CallFunc::create(std::move(callBack)));
    getChildByTag(tagWrapper)->runAction(engine::Sequence::create(actions));
}

void GameEventModuleSlotDrumLayer::readyNextPosition(engine::Node*) {
    const double now = engine::Director::getInstance().getTotalTime();
    // A dropped call leaves the position alone too. Steps 0.15 s apart pass the guard, and the
    // initial -1 lets the first call through.
    if (lastShift >= 0 && now - lastShift < shiftGuard) return;
    lastShift = now;
    const int p = currentPosition;
    // The mark at p + 1 fills the window and becomes the new current position; the one at p + 2
    // waits above for the next slide.
    showMarks(markAt(drum, p + 2), markAt(drum, p + 1), markAt(drum, p));
    currentPosition = wrap(p + 1);
}

}  // namespace Qv
