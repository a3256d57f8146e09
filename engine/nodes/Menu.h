#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

class Touch;

// A layer of menu items that turns touches into item presses: a touch that begins on an
// enabled, visible item presses it, sliding moves the press to the item under the finger,
// and releasing calls the pressed item's call-back. The menu keeps its own touch listener in
// its draw order; that listener survives EventDispatcher::removeAllEventListeners and goes
// with the menu. A disabled or hidden menu ignores new touches. By default it fills the
// design area and its position is the centre of the screen.
class Menu : public Layer {
public:
    // A menu of the given items (null entries are skipped).
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // The items written out in place (none for an empty menu).
    template <class... Items>
    static Menu* create(Items... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    // Adds the items and the menu's touch listener.
    bool init(const std::vector<MenuItem*>& items);
    bool init() override { return init({}); }

    // A disabled menu ignores new touches (a press under way still ends normally).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool isShownOnScreen() const;
    MenuItem* itemAt(Vec2 worldPoint) const;
    Touch* trackedTouchIn(const std::vector<Touch*>& touches) const;
    void onTouchesBegan(const std::vector<Touch*>& touches);
    void onTouchesMoved(const std::vector<Touch*>& touches);
    void onTouchesEnded(const std::vector<Touch*>& touches);
    void onTouchesCancelled(const std::vector<Touch*>& touches);

    bool enabled_ = true;
    int trackedTouchId_ = -1;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
