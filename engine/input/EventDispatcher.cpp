/*
 * Keeps one list of listeners in registration order and works out the serving order afresh for
 * each event. dispatchEvent() maps the event to a listener type, asks listenersInServingOrder()
 * for a sorted copy of the matching listeners, and passes each that still qualifies to deliver(),
 * which picks the call-back. Listeners may be added or removed from inside a call-back, because
 * the loop walks the copy while the changes go to listeners_. The registered_ mark on a listener
 * is what tells a running dispatch that it has been removed.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventTouch.h"
#include "engine/nodes/Node.h"

namespace engine {

namespace {

// Numbers the nodes of a scene in drawing order.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order) {
    // The map's size before the insertion is the node's number, so the first node drawn gets 0 and
    // the third gets 2; a higher number means drawn later, further to the front.
    node->forEachInDrawOrder([&](const Node* child) { numberInDrawOrder(child, order); },
                             [&] { order.emplace(node, static_cast<int>(order.size())); });
}

// A node counts as its own descendant here, since the walk up the parents starts at the node
// itself.
bool isDescendantOf(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

}  // namespace

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    if (!listener) return;
    // A listener has room for one node and one priority, so a second registration is refused until
    // it has been removed.
    if (listener->registered_) {
        logError("bad-call", "EventDispatcher: the listener is already registered");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    // The list holds a counted reference, which keeps the listener alive while it is registered.
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    add(listener, nullptr, priority);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        logError("bad-call", "EventDispatcher: scene-graph listener without a node");
        return;
    }
    add(listener, node, 0);
}

// Clears only the marks on the listener; callers take it out of listeners_ themselves. It must run
// while the list's reference still holds the listener, hence the calls inside the erase
// predicates.
void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) {
        if (l.get() != listener) return false;
        unregister(l.get());
        return true;
    });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) {
        const Node* owner = l->getSceneGraphNode();
        // Fixed-priority listeners have no owner node and are therefore passed over, even when
        // `node` is null.
        if (!owner || !(owner == node || (recursive && isDescendantOf(owner, node)))) return false;
        unregister(l.get());
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) {
        if (l->isEngineOwned()) return false;
        unregister(l.get());
        return true;
    });
}

void EventDispatcher::clear() {
    for (auto& listener : listeners_) unregister(listener.get());
    listeners_.clear();
}

std::vector<RefPtr<EventListener>> EventDispatcher::listenersInServingOrder(
    EventListener::Type type, const Node* sceneRoot) const {
    // Three groups are sorted separately and joined at the end: fixed priorities 5, -1, 0 and -2
    // plus one node listener come out as -2, -1, the node listener, 0, 5.
    std::vector<RefPtr<EventListener>> fixedFirst, sceneGraph, fixedLast;
    for (const auto& listener : listeners_) {
        if (listener->getType() != type) continue;
        if (listener->getSceneGraphNode())
            sceneGraph.push_back(listener);
        else
            (listener->getFixedPriority() < 0 ? fixedFirst : fixedLast).push_back(listener);
    }
    const auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->getFixedPriority() < b->getFixedPriority();
    };
    // The sorts must be stable, since equal priorities keep their registration order only that
    // way.
    std::stable_sort(fixedFirst.begin(), fixedFirst.end(), byPriority);
    std::stable_sort(fixedLast.begin(), fixedLast.end(), byPriority);

    if (!sceneGraph.empty()) {
        std::unordered_map<const Node*, int> drawOrder;
        if (sceneRoot) numberInDrawOrder(sceneRoot, drawOrder);
        // Drops listeners whose node was not reached from sceneRoot, or all of this group when
        // sceneRoot is null. The at() calls in the sort below rely on it, as they throw for a node
        // that has no number.
        std::erase_if(sceneGraph, [&](const RefPtr<EventListener>& l) {
            return drawOrder.count(l->getSceneGraphNode()) == 0;
        });
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                         [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                             // Greater comes first, so the node drawn last, which is the
                             // front-most, is served first.
                             return drawOrder.at(a->getSceneGraphNode()) >
                                    drawOrder.at(b->getSceneGraphNode());
                         });
    }
    fixedFirst.insert(fixedFirst.end(), sceneGraph.begin(), sceneGraph.end());
    fixedFirst.insert(fixedFirst.end(), fixedLast.begin(), fixedLast.end());
    return fixedFirst;
}

void EventDispatcher::dispatchEvent(Event& event, const Node* sceneRoot) {
    const EventListener::Type type = event.getType() == Event::Type::Keyboard
                                         ? EventListener::Type::Keyboard
                                         : EventListener::Type::TouchAllAtOnce;
    for (const RefPtr<EventListener>& listener : listenersInServingOrder(type, sceneRoot)) {
        if (!listener->isRegistered()) continue;  // removed by an earlier listener
        // Holds the node for the length of the call, in case the call-back removes it from the
        // scene.
        const RefPtr<Node> node = listener->getSceneGraphNode();
        // An earlier listener may have taken the node out of the running scene since the order was
        // worked out.
        if (node && !node->isRunning()) continue;
        deliver(*listener, event);
    }
}

void EventDispatcher::deliver(EventListener& listener, Event& event) {
    if (event.getType() == Event::Type::Keyboard) {
        auto& key = static_cast<EventKeyboard&>(event);
        // The cast depends on dispatchEvent() having selected listeners by the type that matches
        // the event.
        auto& keyboard = static_cast<EventListenerKeyboard&>(listener);
        // Key presses end here without a call, as keyboard listeners have a call-back for releases
        // only.
        if (!key.isPressed() && keyboard.onKeyReleased)
            keyboard.onKeyReleased(key.getKeyCode(), &event);
        return;
    }
    auto& touch = static_cast<EventTouch&>(event);
    auto& touches = static_cast<EventListenerTouchAllAtOnce&>(listener);
    const EventListenerTouchAllAtOnce::Callback* callback = nullptr;
    switch (touch.getEventCode()) {
        case EventTouch::EventCode::Began:
            callback = &touches.onTouchesBegan;
            break;
        case EventTouch::EventCode::Moved:
            callback = &touches.onTouchesMoved;
            break;
        case EventTouch::EventCode::Ended:
            callback = &touches.onTouchesEnded;
            break;
        case EventTouch::EventCode::Cancelled:
            callback = &touches.onTouchesCancelled;
            break;
    }
    if (*callback) {
        const auto call = *callback;  // the listener may be rebound inside the call
        call(touch.getTouches(), &event);
    }
}

}  // namespace engine
