#include "game/cutscenes/SkipButton.h"

#include "engine/director/Director.h"

namespace Qv {

namespace {

// Inside the bottom banner (50 points high), so the button never covers the story.
constexpr float buttonBottom = 7;

}  // namespace

engine::MenuItemImage* SkipButton::create(int tag, engine::MenuItem::Callback callback) {
    engine::MenuItemImage* button = engine::MenuItemImage::create("prologue_button_skip_off.png",
                                                                  "prologue_button_skip_on.png", std::move(callback));
    if (!button) return nullptr;
    button->setTag(tag);
    button->setAnchorPoint({1, 0});
    button->setPosition(engine::Director::getInstance().getVisibleSize().width, buttonBottom);
    return button;
}

}  // namespace Qv
