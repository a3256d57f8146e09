/*
 * Builds the instruction pages with their close button, and turns or closes them on touches. init
 * creates the sprites once, and show only resets which of them are visible, so the pages can be
 * opened again. A page turns as soon as it is touched, while the close button works in two steps:
 * the press reports eventIdClose and sets closePressed, and the end of the touch hides the pages.
 */
#include "game/modules/GameEventModuleInstruction.h"

#include "engine/core/CreateWithInit.h"
#include "game/modules/FixedSprite.h"

namespace Qv {

namespace {
// Both close pictures sit at the same point with the normal one on top, so hiding the sprite
// tagged tagClose reveals the pressed look beneath it.
constexpr int closeOnZOrder = 600;
constexpr int closeOffZOrder = 601;
}  // namespace

GameEventModuleInstruction* GameEventModuleInstruction::create() {
    return engine::createWithInit<GameEventModuleInstruction>();
}

bool GameEventModuleInstruction::init() {
    if (!GameEventModuleAbstract::init()) return false;
    currentPage = 1;
    closePressed = false;
    panel.build(this, maxPage, tagNavigatorStartFrom);

    engine::Sprite* closeOff = FixedSprite::create(InstructionPanel::closeOffFile);
    engine::Sprite* closeOn = FixedSprite::create(InstructionPanel::closeOnFile);
    for (engine::Sprite* sprite : {closeOff, closeOn}) {
        sprite->setAnchorPoint({1, 0});
        sprite->setPosition(panel.closePosition());
    }
    addChild(closeOff, closeOffZOrder, tagClose);
    addChild(closeOn, closeOnZOrder);

    for (int page = 1; page <= maxPage; ++page) {
        engine::Sprite* picture = FixedSprite::create(InstructionPanel::pageFile(page));
        picture->setAnchorPoint({0.5f, 0});
        picture->setPosition(panel.pagePosition());
        picture->setVisible(page == 1);
        addChild(picture, InstructionPanel::contentZOrder, tagPageStartFrom + page);
    }
    return true;
}

void GameEventModuleInstruction::show(int, int) {
    currentPage = 1;
    for (int page = 1; page <= maxPage; ++page) panel.setPageShown(this, tagPageStartFrom, page, page == 1);
    releaseClose();
    resume();
}

void GameEventModuleInstruction::dismiss() { suspend(); }

void GameEventModuleInstruction::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    const std::optional<engine::Vec2> point = firstTouchPoint(touches);
    if (!point) return;
    // The close button is tested before the page, so where the two overlap a touch closes instead
    // of turning the page.
    if (hits(getChildByTag(tagClose), *point)) {
        closePressed = true;
        getChildByTag(tagClose)->setVisible(false);
        reportLaunch(eventIdClose);
    } else if (hits(getChildByTag(tagPageStartFrom + static_cast<int>(currentPage)), *point)) {
        next();
    }
}

void GameEventModuleInstruction::respondOnTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {
    getChildByTag(tagClose)->setVisible(true);
    // A touch that turned a page also ends here; without this test its release would hide the
    // pages.
    if (!closePressed) return;
    closePressed = false;
    dismiss();
}

void GameEventModuleInstruction::respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {
    releaseClose();
}

void GameEventModuleInstruction::next() {
    // With maxPage 2, the first tap on a page goes from 1 to 2 and the second closes. The pages
    // are hidden before the event is reported.
    if (currentPage >= maxPage) {
        dismiss();
        reportLaunch(eventIdClose);
        return;
    }
    panel.setPageShown(this, tagPageStartFrom, static_cast<int>(currentPage), false);
    ++currentPage;
    panel.setPageShown(this, tagPageStartFrom, static_cast<int>(currentPage), true);
}

void GameEventModuleInstruction::releaseClose() {
    getChildByTag(tagClose)->setVisible(true);
    closePressed = false;
}

}  // namespace Qv
