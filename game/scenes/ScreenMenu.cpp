/*
 * Builds menus whose item positions are screen points, and switches them on or off by tag.
 */
#include "game/scenes/ScreenMenu.h"

#include "engine/director/Director.h"

namespace Qv {

engine::Menu* ScreenMenu::create(const std::vector<engine::MenuItem*>& items) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    if (!menu) return nullptr;
    menu->setIgnoreAnchorPointForPosition(false);
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    menu->setContentSize(engine::Director::getInstance().getVisibleSize());
    return menu;
}

void ScreenMenu::setEnabled(const engine::Node* parent, int tag, bool enabled) {
    // The cast gives null for a missing child and for one that is no menu; both are left alone.
    if (auto* menu = dynamic_cast<engine::Menu*>(parent->getChildByTag(tag))) menu->setEnabled(enabled);
}

}  // namespace Qv
