/*
 * Sends taps, drags and the back key through the harness and checks which listeners, layers and
 * menu items react, and in what order. The fixture runs an empty scene; tests register listeners
 * with the director's dispatcher or put menus and layers in the scene, then compare what the
 * call-backs recorded. Several tests change the listeners or the tree from inside a call-back,
 * which the dispatcher and the nodes must survive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A layer that records the keys released on it.
struct KeyLayer : Layer {
    std::vector<KeyCode> released;
    void onKeyReleased(KeyCode key, Event*) override { released.push_back(key); }
};

class InputTest : public ::testing::Test {
protected:
    InputTest() : harness(640, 960) {
        Director::getInstance().setDesignResolutionSize(320, 480, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }

    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // A touch listener that appends its name to `served` on every call-back.
    EventListenerTouchAllAtOnce* recorder(const std::string& name) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // The name is captured by value because the listener is called long after recorder() has
        // returned. Moves are not recorded, so a tap adds one entry for its beginning and one for
        // its end.
        const auto record = [this, name](const std::vector<Touch*>&, Event*) {
            served.push_back(name);
        };
        listener->onTouchesBegan = record;
        listener->onTouchesEnded = record;
        return listener;
    }

    // A 40 × 40 menu item from a plain texture, centred on `centre`.
    MenuItemSprite* button(Vec2 centre, std::function<void()> onRelease) {
        auto texture = std::make_shared<const Texture2D>(40, 40, std::vector<uint8_t>(), "button");
        // Both states share one texture, so tests tell them apart by visibility and not by
        // picture.
        auto* item = MenuItemSprite::create(Sprite::createWithTexture(texture),
                                            Sprite::createWithTexture(texture),
                                            [onRelease](Ref*) { onRelease(); });
        item->setPosition(centre);
        return item;
    }

    // A menu at the origin, as the game places its menus.
    Menu* menuAtOrigin(MenuItem* item) {
        Menu* menu = Menu::create(item);
        // With the anchor respected and set to the corner, the menu's origin coincides with its
        // parent's. An item's position is then also its place on the screen, as long as the parent
        // has not been moved.
        menu->setIgnoreAnchorPointForPosition(false);
        menu->setAnchorPoint({0, 0});
        menu->setPosition(0, 0);
        return menu;
    }

    engine::testing::Harness harness;
    Scene* scene = nullptr;
    std::vector<std::string> served;
};

TEST_F(InputTest, ListenersAreServedByPriorityThenDrawOrder) {
    Node* back = Node::create();
    Node* front = Node::create();
    // The node with the higher z order is drawn last, on top, and so is served first.
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    dispatcher().addEventListenerWithFixedPriority(recorder("3"), 3);
    dispatcher().addEventListenerWithFixedPriority(recorder("1"), 1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back"), back);
    dispatcher().addEventListenerWithFixedPriority(recorder("2"), 2);
    dispatcher().addEventListenerWithFixedPriority(recorder("-1"), -1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("front"), front);
    dispatcher().addEventListenerWithFixedPriority(recorder("1 later"), 1);
    harness.tap({10, 10});
    // Negative fixed priorities come before the scene-graph listeners, positive ones after them in
    // rising order. Equal priorities keep the order of registration, so "1" precedes "1 later".
    const std::vector<std::string> once = {"-1", "front", "back", "1", "1 later", "2", "3"};
    std::vector<std::string> twice = once;
    // The whole sequence runs for the beginning of the touch before it starts again for the end; a
    // listener does not get both events in a row.
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(served, twice);  // began, then ended
}

TEST_F(InputTest, RemovingEveryListenerInsideAHandlerTakesEffectAtOnceAndAdditionsNextEvent) {
    // The stage: the responder's handler removes all listeners and registers three new ones.
    auto* layer = createWithInit<KeyLayer>();
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    bool menuPressed = false;
    layer->addChild(menuAtOrigin(button({200, 200}, [&] { menuPressed = true; })));

    auto* responder = recorder("old 1");
    // Replaces the recorder's began handler but keeps its ended handler, so a second "old 1" would
    // show up if the removal failed. The closure goes on running after its own listener is
    // removed, so that listener has to outlive the call.
    responder->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        served.push_back("old 1");
        dispatcher().removeAllEventListeners();
        dispatcher().addEventListenerWithFixedPriority(recorder("new 1"), 1);
        dispatcher().addEventListenerWithFixedPriority(recorder("new 2"), 2);
        dispatcher().addEventListenerWithFixedPriority(recorder("new 3"), 3);
    };
    dispatcher().addEventListenerWithFixedPriority(responder, 1);
    dispatcher().addEventListenerWithFixedPriority(recorder("old 2"), 2);
    dispatcher().addEventListenerWithFixedPriority(recorder("old 3"), 3);

    harness.tap({10, 10});
    // "old 2" and "old 3" miss even the event in progress. The new listeners skip that event and
    // first hear the end of the same tap.
    EXPECT_EQ(served, (std::vector<std::string>{"old 1", "new 1", "new 2", "new 3"}));

    harness.backKey();
    EXPECT_TRUE(layer->released.empty());  // the layer's key listener went too
    EXPECT_FALSE(layer->isKeyboardEnabled());
    harness.tap({200, 200});
    EXPECT_TRUE(menuPressed);  // the menu's own listener stays with the menu
}

// The layer's override and a separate listener both get the key, once each, so neither consumes
// it.
TEST_F(InputTest, BackKeyReachesKeyboardListenersAsARelease) {
    auto* layer = createWithInit<KeyLayer>();
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    std::vector<KeyCode> fixed;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode key, Event*) { fixed.push_back(key); };
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    harness.backKey();
    EXPECT_EQ(layer->released, std::vector<KeyCode>{KeyCode::Back});
    EXPECT_EQ(fixed, std::vector<KeyCode>{KeyCode::Back});
}

TEST_F(InputTest, TouchLocationsAreDesignPointsWithStartAndPreviousLocations) {
    Director::getInstance().setFrameSize(720, 1280);
    // 720 / 320 is 2.25 and 1280 / 568 about 2.254. ShowAll takes the smaller, so the height fills
    // 1278 of 1280 pixels, and a conversion that ignored the spare pixels could miss the tolerance
    // below.
    Director::getInstance().setDesignResolutionSize(320, 568, ResolutionPolicy::ShowAll);
    std::vector<Vec2> began, moved, starts, previous;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) {
        // Locations are copied out during the call, because a touch's current and previous
        // locations change as the drag goes on.
        began.push_back(t[0]->getLocation());
    };
    listener->onTouchesMoved = [&](const std::vector<Touch*>& t, Event*) {
        moved.push_back(t[0]->getLocation());
        starts.push_back(t[0]->getStartLocation());
        previous.push_back(t[0]->getPreviousLocation());
    };
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    // A drag of two frames gives two moves, to x = 130 and x = 160. At the second one the previous
    // location is 130 and the start is still 100.
    harness.drag({100, 200}, {160, 200}, 2 * engine::testing::Harness::frameTime);
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NEAR(began[0].x, 100, 1e-3);
    EXPECT_NEAR(began[0].y, 200, 1e-3);
    EXPECT_NEAR(moved[1].x, 160, 1e-3);
    EXPECT_NEAR(previous[1].x, 130, 1e-3);
    EXPECT_NEAR(starts[1].x, 100, 1e-3);
}

TEST_F(InputTest, MenuCallsTheItemReleasedOnTheItemWhereThePressBegan) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool menuEnabled;
        bool fires;
    };
    // The item reaches from x = 80 to 120, so 200 is well outside it. Firing needs the press and
    // the release on the item and an enabled menu.
    const Case cases[] = {
        {"tap on the item", {100, 100}, {100, 100}, true, true},
        {"press slides off and ends outside", {100, 100}, {200, 100}, true, false},
        {"press begins outside and ends on it", {200, 100}, {100, 100}, true, false},
        {"disabled menu", {100, 100}, {100, 100}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        MenuItemSprite* item = button({100, 100}, [&] { ++fired; });
        Menu* menu = menuAtOrigin(item);
        menu->setEnabled(c.menuEnabled);
        scene->addChild(menu);
        harness.drag(c.from, c.to, 0.05);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        // The highlight has to be cleared in the cases that do not fire as well, such as a press
        // that slides off.
        EXPECT_FALSE(item->isSelected());
        // Without this the old menu would stay under the next case's touches, and its item's
        // call-back would refer to a counter that no longer exists.
        menu->removeFromParent();
    }
}

TEST_F(InputTest, PressedItemShowsItsSelectedImage) {
    MenuItemSprite* item = button({100, 100}, [] {});
    scene->addChild(menuAtOrigin(item));
    // The touch is begun and not ended, since releasing it would put the normal image back.
    harness.touch(InputEvent::Type::TouchBegan, {100, 100});
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
}

TEST_F(InputTest, MenuCallBackMayRemoveTheLayerHoldingTheMenu) {
    // The instruction pages close themselves from their close button.
    Layer* pages = Layer::create();
    scene->addChild(pages);
    bool closed = false;
    // The item runs this closure while the layer that holds its menu is taken out of the tree. The
    // layer, and the closure with its captured references, must last until the call-back returns.
    MenuItemSprite* close = button({100, 100}, [&] {
        pages->removeFromParent();
        pages->setVisible(false);  // still alive inside the call-back
        closed = true;
    });
    pages->addChild(menuAtOrigin(close));
    harness.tap({100, 100});
    EXPECT_TRUE(closed);
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
