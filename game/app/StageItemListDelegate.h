#pragma once

namespace Qv {

// The request of the item bar.
class StageItemListDelegate {
public:
    virtual ~StageItemListDelegate() = default;

    // The player opened an item of the bar.
    virtual void showItemDetail(int itemId) = 0;
};

}  // namespace Qv
