#pragma once

#include <vector>

#include "engine/nodes/Layer.h"
#include "game/app/GameEventItemDelegate.h"
#include "game/app/Respondable.h"

namespace engine {
class Sprite;
}

namespace Qv {

class StageItemListDelegate;

// The stage's item bar: the pictures of the items the player holds in a row clipped to the
// bar, scrolled sideways by dragging. A tap selects an item (the others are dimmed), a tap on
// the selected item asks the delegate for its detail. Scripts give and take items through it.
class StageItemList : public engine::Layer, public GameEventItemDelegate, public Respondable {
public:
    static constexpr int tagBg = 1;
    static constexpr int tagCliper = 2;
    static constexpr int tagScroll = 10;
    static constexpr int tagItemSpriteStartFrom = 1000;
    static constexpr float selectedOpacity = 255.0f;
    static constexpr float deselectOpacity = 96.0f;
    static constexpr float itemWidth = 32.0f;

    // An empty bar over the banner area; null only when a node cannot be made.
    static StageItemList* create();
    bool init() override;

    // Rebuilds the row from the items the save holds (ids 1 to 49), scrolled back to its start,
    // with nothing selected.
    void refresh();
    // The height of the bar's background, in points (0 without a background).
    float getContentHeight() const;
    // Dims every item.
    void deselectAll();
    // Selects an item that is not selected; for the selected one, asks for its detail and
    // clears the selection. An item not in the bar is ignored.
    void toggle(int item);

    // The selected item, or −1.
    int getSelectedItemId() override;
    // Gives the item to the player (saved at once) and rebuilds the row.
    void addItem(int item) override;
    // Takes the item from the player (saved at once) and rebuilds the row.
    void removeItem(int item) override;

    // Nothing to open: the bar is always on screen.
    void show(int group, int definition) override;
    // Nothing to close.
    void dismiss() override;
    // Remembers where the touch began and the item under it.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // Scrolls the row with the finger when the touch began on the bar and the row is wider
    // than the screen.
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // A touch that ends on the item where it began toggles that item.
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // Forgets the item where the touch began.
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches,
                                   engine::Event* event) override;

    StageItemListDelegate* delegate = nullptr;
    engine::Vec2 touchStart;
    engine::Vec2 lastTouch;
    int beganItemId = -1;

private:
    engine::Node* row() const;
    engine::Sprite* itemSprite(int item) const;
    // The id of the item whose picture holds the world point, or −1.
    int itemAt(engine::Vec2 worldPoint) const;
};

}  // namespace Qv
