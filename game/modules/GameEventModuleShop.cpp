/*
 * Opens a shop as a set of labels over a box and turns a touch into the event to launch. show
 * copies the definition's rows and cancel event into the module, builds the labels and resumes;
 * touches are then matched against those labels by tag. shopId marks whether the shop is open,
 * because the copied rows and the cancel event outlive dismiss.
 */
#include "game/modules/GameEventModuleShop.h"

#include "engine/core/CreateWithInit.h"
#include "engine/nodes/Label.h"
#include "game/app/GameFont.h"
#include "game/modules/DefShop.h"
#include "game/modules/FixedSprite.h"

namespace Qv {

namespace {

constexpr int bgZOrder = 200;
constexpr int textZOrder = 500;
constexpr float margin = 8;
constexpr float rowSpacing = 1.5f;
constexpr int sizeWithoutRows = 22;

engine::Label* shopLabel(const std::string& text, int size, engine::Vec2 anchor, engine::Vec2 position) {
    engine::Label* label = engine::Label::createWithTTF(text, gameFontFile, static_cast<float>(size));
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

}  // namespace

engine::Vec2 GameEventModuleShop::bgPosition;

GameEventModuleShop* GameEventModuleShop::create() { return engine::createWithInit<GameEventModuleShop>(); }

bool GameEventModuleShop::init() {
    if (!GameEventModuleAbstract::init()) return false;
    shopId = 0;
    return true;
}

void GameEventModuleShop::show(int group, int id) {
    const ShopDef def = DefShop::find(group, id);
    shopId = def.shopId;
    cancelEventId = def.cancelEventId;
    options = def.options;
    // A definition that was not found carries −1; storing 0 instead keeps touches ignored, and the
    // report lets the script go on.
    if (def.shopId <= 0) {
        shopId = 0;
        reportNextEventOrFinish();
        return;
    }
    engine::Sprite* bg = FixedSprite::create(bgFile);
    bg->setAnchorPoint({0.5f, 1});
    bg->setPosition(bgPosition);
    const float x = bgPosition.x;
    const float y = bgPosition.y;
    const engine::Size box = bg->getContentSize();
    for (size_t row = 0; row < options.size(); ++row) {
        const ShopOptionDef& option = options[row];
        // The offset is the row's own font size times 1.5 times its index: at size 16, row 2
        // starts 8 + 16 × 1.5 × 2 = 56 points below the box's top. Even spacing relies on the rows
        // sharing one size.
        const float rowTop = y - margin - static_cast<float>(option.size) * rowSpacing * static_cast<float>(row);
        // Option 7 gets tag 107 for its name and 207 for its price, so ids must be unique within a
        // shop and stay below 100.
        addChild(shopLabel(option.label, option.size, {0, 1}, {x - box.width * 0.5f + margin, rowTop}), textZOrder,
                 tagOptionStartFrom + option.optionId);
        addChild(shopLabel(option.price, option.size, {1, 1}, {x + box.width * 0.5f - margin, rowTop}), textZOrder,
                 tagPriceStartFrom + option.optionId);
    }
    // The cancel line follows the font size of the last row.
    const int cancelSize = options.empty() ? sizeWithoutRows : options.back().size;
    addChild(shopLabel(cancelText, cancelSize, {0, 0}, {x - box.width * 0.5f + margin, y - box.height + margin}),
             textZOrder, tagCancel);
    addChild(bg, bgZOrder, tagBg);
    resume();
}

void GameEventModuleShop::dismiss() {
    removeAllChildren();
    suspend();
    shopId = 0;
}

void GameEventModuleShop::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    const std::optional<engine::Vec2> point = firstTouchPoint(touches);
    if (!point || shopId == 0) return;
    // The cancel line is tested first, so it wins where it overlaps a row.
    if (hits(getChildByTag(tagCancel), *point)) return reportLaunch(cancelEventId);
    for (const ShopOptionDef& option : options) {
        if (hits(getChildByTag(tagOptionStartFrom + option.optionId), *point) ||
            hits(getChildByTag(tagPriceStartFrom + option.optionId), *point))
            return reportLaunch(option.eventId);
    }
}

}  // namespace Qv
