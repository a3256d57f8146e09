/*
 * Follows one touch at a time and keeps at most one item selected for it. A touch that begins on
 * an item starts the tracking, moves shift the selection, and an end or a cancel clears it; only
 * an end activates the item. Other touches are ignored meanwhile, matched by their ID.
 */
#include "engine/nodes/Menu.h"

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/Touch.h"

namespace engine {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWithInit<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size size = getContentSize();
    // Items are placed relative to the screen centre: in an 800 × 600 area an item at (0, 0) sits
    // at (400, 300).
    setPosition(size.width * 0.5f, size.height * 0.5f);
    for (MenuItem* item : items)
        if (item) addChild(item);

    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->setEngineOwned(true);
    listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) { onTouchesBegan(t); };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event*) { onTouchesMoved(t); };
    listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event*) { onTouchesEnded(t); };
    listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event*) {
        onTouchesCancelled(t);
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                        this);
    return true;
}

bool Menu::isShownOnScreen() const {
    // Walks up to the root, because a hidden ancestor hides the menu while its own flag stays
    // true.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const std::vector<Node*>& items = getChildrenInDrawOrder();
    // Goes backwards through the draw order so that the topmost item wins. Disabled and hidden
    // items are passed over, so an enabled item beneath them can take the touch.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space makes the hit area follow its rotation and scale.
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

Touch* Menu::trackedTouchIn(const std::vector<Touch*>& touches) const {
    if (!tracking_) return nullptr;
    for (Touch* touch : touches)
        if (touch->getID() == trackedTouchId_) return touch;
    return nullptr;
}

void Menu::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (tracking_ || !enabled_ || touches.empty() || !isShownOnScreen()) return;
    // Only the first touch of the batch counts. If it misses the items nothing is tracked, and
    // sliding onto an item later does not press it.
    MenuItem* item = itemAt(touches.front()->getLocation());
    if (!item) return;
    tracking_ = true;
    trackedTouchId_ = touches.front()->getID();
    selectedItem_ = item;
    item->selected();
}

void Menu::onTouchesMoved(const std::vector<Touch*>& touches) {
    Touch* touch = trackedTouchIn(touches);
    if (!touch) return;
    MenuItem* item = itemAt(touch->getLocation());
    // Off the items this is null: the old item is unselected but tracking goes on, so sliding back
    // presses again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!trackedTouchIn(touches)) return;
    tracking_ = false;
    // The state is cleared before the call-back runs, so a new touch can be tracked whatever it
    // does. The local references keep the item and the menu alive until this method returns, even
    // if the call-back removes them from the scene.
    const RefPtr<MenuItem> released = std::move(selectedItem_);
    selectedItem_ = nullptr;
    if (!released) return;
    const RefPtr<Menu> keepAlive(this);
    released->unselected();
    released->activate();
}

void Menu::onTouchesCancelled(const std::vector<Touch*>& touches) {
    if (!trackedTouchIn(touches)) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

}  // namespace engine
