#include "game/cutscenes/SkipButton.h"

#include "engine/director/Director.h"

namespace Qv {

namespace {

constexpr float bannerTop = 50;

}  // namespace

engine::MenuItemImage* SkipButton::create(int tag, engine::MenuItem::Callback callback) {
    engine::MenuItemImage* button = engine::MenuItemImage::create("prologue_button_skip_off.png",
                                                                  "prologue_button_skip_on.png", std::move(callback));
    if (!button) return nullptr;
    button->setTag(tag);
    button->setAnchorPoint({1, 0});
    button->setPosition(engine::Director::getInstance().getVisibleSize().width, bannerTop);
    return button;
}

}  // namespace Qv
