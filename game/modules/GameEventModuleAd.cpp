/*
 * Builds an advertisement panel once and then opens and closes it, while the icons over it belong
 * to the platform and are driven through OSHandler. Opening requests the icons and resumes the
 * module; closing hides them by tag and suspends it. A completed press of the close button only
 * makes a report and does not call dismiss itself.
 */
#include "game/modules/GameEventModuleAd.h"

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "game/modules/FixedSprite.h"
#include "game/platform/OSHandler.h"

namespace Qv {

namespace {
constexpr int panelZOrder = 300;
constexpr float panelBottom = 58;
constexpr float closeRise = 92;
// The icons' screen points without the top inset, in the order they are asked for; the last
// request is the one that loads them.
constexpr engine::Vec2 iconPoints[GameEventModuleAd::iconCount] = {{80, 140}, {180, 140}, {80, 220}, {180, 220}};
// The height reserved at the top of tall screens, as the scenes compute it.
constexpr float tallScreenTopInset = 64;
constexpr float shortScreenHeight = 480;
}  // namespace

GameEventModuleAd* GameEventModuleAd::create() { return engine::createWithInit<GameEventModuleAd>(); }

bool GameEventModuleAd::init() {
    if (!GameEventModuleAbstract::init()) return false;
    addDimmingLayer();
    const float width = engine::Director::getInstance().getVisibleSize().width;
    engine::Sprite* panel = FixedSprite::create(panelFile);
    panel->setAnchorPoint({0.5f, 0});
    panel->setPosition(width * 0.5f, panelBottom);
    addChild(panel, panelZOrder, tagImage);
    // The button's height is taken from the panel's, 58 + 92 = 150 points, so a change of
    // panelBottom moves both.
    closeButton.build(this, tagClose, tagCloseOn, {0.5f, 0}, {width * 0.5f, panel->getPositionY() + closeRise});
    return true;
}

void GameEventModuleAd::show(int, int) {
    const float designHeight = engine::Director::getInstance().getDesignResolutionSize().height;
    // A design height of 568 puts the first icon at y 64 + 140 = 204; one of exactly 480 leaves it
    // at 140.
    const float top = designHeight > shortScreenHeight ? tallScreenTopInset : 0;
    // The tags run from 1 to iconCount, the same range dismiss hides, and only the last call
    // passes true.
    for (int i = 0; i < iconCount; ++i)
        OSHandler::showSpotIcon(iconPoints[i].x, top + iconPoints[i].y, i + 1, i + 1 == iconCount);
    resume();
}

void GameEventModuleAd::show() { show(0, 0); }

void GameEventModuleAd::dismiss() {
    for (int tag = 1; tag <= iconCount; ++tag) OSHandler::hideSpotIcon(tag);
    suspend();
}

void GameEventModuleAd::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    closeButton.touchBegan(firstTouchPoint(touches));
}

void GameEventModuleAd::respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (closeButton.touchEnded(firstTouchPoint(touches))) reportNextEventOrFinish();
}

void GameEventModuleAd::respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {
    closeButton.touchCancelled();
}

}  // namespace Qv
