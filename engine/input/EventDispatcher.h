#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Node;

// Delivers touch and key events to registered listeners. Order: fixed priorities below 0
// (lowest first), then scene-graph listeners from the front-most node to the back (only while
// their node is in the running scene), then fixed priorities from 0 up (lowest first); equal
// priorities in the order of registration. No listener consumes an event.
//
// Dispatch runs over the listeners registered when the event arrived: a listener added during
// dispatch is first served by the next event; a listener removed during dispatch is not
// served again, not even for the rest of the current event. removeAllEventListeners removes
// every listener the game registered (touch and key, fixed and scene-graph), but not those
// the engine's own nodes keep (menus), which live as long as their node.
class EventDispatcher {
public:
    // Registers a listener served by `priority` (see the order above).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Registers a listener served in the draw order of `node`; it is removed with the node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Unregisters one listener.
    void removeEventListener(EventListener* listener);
    // Unregisters the scene-graph listeners of `node` (and of its descendants when recursive).
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    // Unregisters every listener except the engine-owned ones.
    void removeAllEventListeners();
    // Unregisters every listener, engine-owned ones included (director reset).
    void clear();
    // Number of registered listeners.
    size_t getListenerCount() const { return listeners_.size(); }

    // Delivers an event; `sceneRoot` (the running scene) gives the scene-graph order.
    void dispatchEvent(Event& event, const Node* sceneRoot);

private:
    void add(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    std::vector<RefPtr<EventListener>> listenersInServingOrder(EventListener::Type type,
                                                               const Node* sceneRoot) const;
    static void deliver(EventListener& listener, Event& event);

    std::vector<RefPtr<EventListener>> listeners_;
};

}  // namespace engine
