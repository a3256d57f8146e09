#pragma once

namespace Qv {

// What scripts ask of the item bar.
class GameEventItemDelegate {
public:
    virtual ~GameEventItemDelegate() = default;

    // The selected item, or −1 when nothing is selected.
    virtual int getSelectedItemId() = 0;
    // Gives the player an item.
    virtual void addItem(int itemId) = 0;
    // Takes an item from the player.
    virtual void removeItem(int itemId) = 0;
};

}  // namespace Qv
