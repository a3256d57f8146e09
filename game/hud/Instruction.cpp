/*
 * Shows instruction pages one at a time in a layer. init creates all pages at the same position
 * with only the first visible; a tap on the page leads to next, which swaps visibility or, on the
 * last page, dismisses the layer. The close button goes straight to dismiss, so both ways out tell
 * the delegate.
 */
#include "game/hud/Instruction.h"

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"

namespace Qv {

namespace {
constexpr int menuZOrder = 800;
}  // namespace

Instruction* Instruction::create() { return engine::createWithInit<Instruction>(); }

bool Instruction::init() {
    if (!Layer::init()) return false;
    currentPage = 1;
    // Built before the close and page positions are read from the panel below.
    panel.build(this, maxPage, tagNavigatorStartFrom);

    engine::Menu* menu = engine::Menu::create();
    menu->setIgnoreAnchorPointForPosition(false);
    menu->setAnchorPoint({0, 0});
    menu->setContentSize(engine::Director::getInstance().getVisibleSize());
    menu->setPosition(0, 0);
    addChild(menu, menuZOrder, tagMenu);

    engine::MenuItemImage* close = engine::MenuItemImage::create(
        InstructionPanel::closeOffFile, InstructionPanel::closeOnFile, [this](engine::Ref* sender) { dismiss(sender); });
    close->setAnchorPoint({1, 0});
    close->setPosition(panel.closePosition());
    menu->addChild(close);

    for (int page = 1; page <= maxPage; ++page) {
        const std::string file = InstructionPanel::pageFile(page);
        // The same picture serves both states, so a page does not change while pressed.
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(file, file, [this](engine::Ref* sender) { next(sender); });
        item->setAnchorPoint({0.5f, 0});
        item->setPosition(panel.pagePosition());
        item->setVisible(page == 1);
        // Pages count from 1, so page 1 has the tag tagPageStartFrom + 1; next passes the same
        // base and page number to the panel.
        menu->addChild(item, 0, tagPageStartFrom + page);
    }
    return true;
}

void Instruction::next(engine::Ref*) {
    if (currentPage >= maxPage) {
        dismiss(nullptr);
        return;
    }
    engine::Node* menu = getChildByTag(tagMenu);
    // Hiding must come before the increment, because currentPage still names the page on show.
    panel.setPageShown(menu, tagPageStartFrom, currentPage, false);
    ++currentPage;
    panel.setPageShown(menu, tagPageStartFrom, currentPage, true);
}

void Instruction::dismiss(engine::Ref*) {
    // The delegate is told first, since removal from the parent may release this layer; no member
    // is touched after it.
    if (delegate) delegate->instructionDismissed();
    removeFromParent();
}

}  // namespace Qv
