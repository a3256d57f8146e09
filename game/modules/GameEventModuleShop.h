#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "game/app/Respondable.h"
#include "game/modules/GameEventModuleAbstract.h"
#include "game/modules/ShopOptionDef.h"

namespace Qv {

// The shop window: a box hanging from the middle of the floor's top edge that lists the goods
// with their prices, one row each, and a cancel line at the bottom. A tap on a row reports the
// row's event, a tap on the cancel line the shop's cancel event; the started script decides
// whether the purchase succeeds, pays and closes the shop.
class GameEventModuleShop : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagBg = 1;
    static constexpr int tagCancel = 2;
    static constexpr int tagOptionStartFrom = 100;
    static constexpr int tagPriceStartFrom = 200;
    static constexpr const char* bgFile = "event_shop_bg.png";
    static constexpr const char* cancelText = "放弃";

    // The middle of the box's top edge; set by the stage while it builds its display.
    static engine::Vec2 bgPosition;

    // A hidden, empty shop; null when it cannot be built.
    static GameEventModuleShop* create();
    bool init() override;

    // Opens shop `shopId` of "shop_<group>.plist"; a shop the file lacks (logged by the loader)
    // reports at once and shows nothing.
    void show(int group, int shopId) override;
    // Removes the box, the rows and the cancel line, and hides the shop.
    void dismiss() override;
    // A touch on a row's name or price reports its event; on the cancel line, the cancel event.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) override {}
    void respondOnTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) override {}
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) override {}

    // The shop of the current show; 0 while the shop is closed.
    int shopId = 0;
    int cancelEventId = 0;
    std::vector<ShopOptionDef> options;
};

}  // namespace Qv
