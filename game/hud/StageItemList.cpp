/*
 * Shows the player's items as a row of pictures that scrolls sideways inside a clipped bar. A
 * refresh rebuilds the row from the saved player, and each picture's tag carries its item number,
 * which hit tests and selection read back. Selection has no field of its own: the selected picture
 * is the one with the selected opacity. A touch that begins and ends on the same item selects it,
 * and a second such touch asks the delegate for its details; a drag moves the row when it is wider
 * than the screen.
 */
#include "game/hud/StageItemList.h"

#include <algorithm>
#include <string>

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "game/app/StageItemListDelegate.h"
#include "game/persistence/ModelPlayer.h"

namespace Qv {

namespace {

constexpr float bannerHeight = 50;  // the bar sits on the banner strip
constexpr float itemGap = 10;
// Both ends are included, so an item numbered above the last one is not drawn even if the player
// has it.
constexpr int firstShownItem = 1;
constexpr int lastShownItem = 49;
constexpr int zBackground = 200;
constexpr int zCliper = 500;

// Selection is tested by comparing opacities, so setting and testing must both go through this
// conversion. The selected and the deselected value must give different bytes.
uint8_t opacityByte(float opacity) { return static_cast<uint8_t>(opacity); }

}  // namespace

StageItemList* StageItemList::create() { return engine::createWithInit<StageItemList>(); }

bool StageItemList::init() {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 barPosition(visible.width * 0.5f, bannerHeight);

    engine::Size barSize;
    if (engine::Sprite* background = engine::Sprite::create("stage_itemlist_bg.png")) {
        background->setAnchorPoint({0.5f, 0});
        background->setPosition(barPosition);
        barSize = background->getContentSize();
        addChild(background, zBackground, tagBg);
    }

    // The polygon marks where the row may be seen: the full visible width and the height of the
    // bar, measured from the clipping node's own origin.
    engine::DrawNode* stencil = engine::DrawNode::create();
    const float h = barSize.height;
    stencil->drawPolygon({{0, 0}, {0, h}, {visible.width, h}, {visible.width, 0}}, {0, 0, 0, 255}, 2,
                         {0, 0, 0, 0});
    engine::ClippingNode* cliper = engine::ClippingNode::create(stencil);
    if (!cliper) return false;
    cliper->setInverted(false);
    cliper->setAnchorPoint({0.5f, 0});
    cliper->setPosition(barPosition);
    cliper->setContentSize(barSize);
    addChild(cliper, zCliper, tagCliper);

    engine::Layer* scroll = engine::Layer::create();
    if (!scroll) return false;
    scroll->setAnchorPoint({0, 0});
    scroll->setIgnoreAnchorPointForPosition(false);
    scroll->setPosition(0, 0);
    // The row starts with no width and the height of the bar; refresh reads that height back to
    // centre the pictures and replaces only the width.
    scroll->setContentSize({0, h});
    cliper->addChild(scroll, 0, tagScroll);
    return true;
}

void StageItemList::refresh() {
    // The old pictures go first, so any pointer to one taken before a refresh must not be used
    // after it.
    engine::Node* items = row();
    items->removeAllChildren();
    const PlayerDef player = ModelPlayer::find();
    const float rowHeight = items->getContentSize().height;
    int placed = 0;
    for (int item = firstShownItem; item <= lastShownItem; ++item) {
        if (!ModelPlayer::hasItem(player, item)) continue;
        // A frame missing from the atlas is logged by the frame cache; the item is left out.
        engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName("item_" + std::to_string(item) + ".png");
        if (!picture) continue;
        picture->setAnchorPoint({0, 0});
        // The place depends on how many pictures came before, not on the item number: with items 3
        // and 7 alone, they stand at 0 and at one item width plus 10.
        picture->setPosition(placed * (itemWidth + itemGap),
                             (rowHeight - picture->getContentSize().height) * 0.5f);
        items->addChild(picture, 0, tagItemSpriteStartFrom + item);
        // Counted only after the picture was added, so items that are not held or have no frame
        // leave no hole.
        ++placed;
    }
    // Includes the gap after the last picture. Scrolling compares this width with the screen's, so
    // it must be set again whenever the row changes.
    items->setContentSize({placed * (itemWidth + itemGap), rowHeight});
    // A rebuilt row may be shorter than the old scroll offset, so it goes back to the start.
    items->setPosition(0, 0);
    deselectAll();
}

float StageItemList::getContentHeight() const {
    const engine::Node* background = getChildByTag(tagBg);
    return background ? background->getContentSize().height : 0;
}

void StageItemList::deselectAll() {
    for (engine::Node* picture : row()->getChildren()) picture->setOpacity(opacityByte(deselectOpacity));
}

void StageItemList::toggle(int item) {
    engine::Sprite* picture = itemSprite(item);
    if (!picture) return;
    // The first tap on an item ends here with that item alone selected; a tap on the selected one
    // falls through to its details.
    if (picture->getOpacity() != opacityByte(selectedOpacity)) {
        deselectAll();
        picture->setOpacity(opacityByte(selectedOpacity));
        return;
    }
    if (delegate) delegate->showItemDetail(item);
    // The row is looked up afresh and `picture` is left alone after the delegate call, which
    // matters if the delegate rebuilds the row.
    deselectAll();
}

int StageItemList::getSelectedItemId() {
    for (const engine::Node* picture : row()->getChildren())
        if (picture->getOpacity() == opacityByte(selectedOpacity))
            return picture->getTag() - tagItemSpriteStartFrom;
    // -1 stands for no selection, the same value that marks a miss in the hit test.
    return -1;
}

void StageItemList::addItem(int item) {
    PlayerDef player = ModelPlayer::find();
    ModelPlayer::addItem(player, item);
    // Reads the player anew instead of using the local one, then clears the selection and the
    // scroll offset along with the redraw.
    refresh();
}

void StageItemList::removeItem(int item) {
    PlayerDef player = ModelPlayer::find();
    ModelPlayer::removeItem(player, item);
    refresh();
}

void StageItemList::show(int, int) {}

void StageItemList::dismiss() {}

void StageItemList::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    // The start point stays fixed to tell whether the drag belongs to the bar; the last point
    // moves along to give the step of each move.
    touchStart = lastTouch = touches.front()->getLocation();
    const int item = itemAt(touchStart);
    if (item >= 0) beganItemId = item;
}

void StageItemList::respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    const engine::Node* background = getChildByTag(tagBg);
    // Judged by where the touch began, so a drag begun on the bar keeps scrolling after the finger
    // leaves it, and one begun elsewhere never scrolls.
    if (!background || !background->getBoundingBox().containsPoint(convertToNodeSpace(touchStart))) return;
    engine::Node* items = row();
    const float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
    const float rowWidth = items->getContentSize().width;
    // A row that fits has nothing to scroll; going on would also give the clamp a lower bound
    // above its upper bound of 0, which std::clamp does not allow.
    if (rowWidth <= visibleWidth) return;
    const engine::Vec2 point = touches.front()->getLocation();
    const float x = items->getPositionX() + (point.x - lastTouch.x);
    // Keeps either end of the row from coming inside the screen: with 320 visible and a row of
    // 500, x stays between -180 and 0.
    items->setPositionX(std::clamp(x, visibleWidth - rowWidth, 0.0f));
    // Follows the finger even when the row is held at an end, so turning back moves the row at
    // once.
    lastTouch = point;
}

void StageItemList::respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    const int began = beganItemId;
    beganItemId = -1;  // before toggling, which may reach the stage and its scripts
    if (touches.empty()) return;
    const int item = itemAt(touches.front()->getLocation());
    // The check for a hit is needed as well: a touch that began and ended off the items has -1 on
    // both sides and would compare equal.
    if (item >= 0 && item == began) toggle(item);
}

void StageItemList::respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {
    beganItemId = -1;
}

// Valid only after a successful init, since the clipping node is used without a null check.
engine::Node* StageItemList::row() const { return getChildByTag(tagCliper)->getChildByTag(tagScroll); }

engine::Sprite* StageItemList::itemSprite(int item) const {
    return static_cast<engine::Sprite*>(row()->getChildByTag(tagItemSpriteStartFrom + item));
}

int StageItemList::itemAt(engine::Vec2 worldPoint) const {
    const engine::Node* items = row();
    // Converting into the row's own space takes the scroll offset into account: with the row at
    // -100, a point 20 from the left of the bar is 120 along the row.
    const engine::Vec2 point = items->convertToNodeSpace(worldPoint);
    for (const engine::Node* picture : items->getChildren())
        if (picture->getBoundingBox().containsPoint(point)) return picture->getTag() - tagItemSpriteStartFrom;
    return -1;
}

}  // namespace Qv
