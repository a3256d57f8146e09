/*
 * Checks the behaviour of nodes without drawing them: displayed opacity, child order, bounding
 * boxes, coordinate conversion, entering and leaving the running scene, and which additions are
 * refused. The fixture puts an empty scene on the director before a test starts, so whatever is
 * added below it enters at once. Tests that need just geometry leave their nodes without a parent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class NodeTest : public ::testing::Test {
protected:
    NodeTest() : harness(640, 960) {
        Director::getInstance().setDesignResolutionSize(320, 480, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }

    // The size alone is set, so the anchor stays at a plain node's default, the bottom-left
    // corner. The conversion test relies on this.
    static Node* sized(float width, float height) {
        Node* node = Node::create();
        node->setContentSize({width, height});
        return node;
    }

    engine::testing::Harness harness;
    Scene* scene = nullptr;
};

TEST_F(NodeTest, OpacityCascadesThroughNodesThatCascade) {
    // Layers and sprites cascade by default, plain nodes do not.
    Layer* layer = Layer::create();
    layer->setOpacity(128);
    Sprite* sprite = Sprite::create();
    sprite->setOpacity(128);
    Node* plain = Node::create();
    plain->setOpacity(10);
    Node* leaf = Node::create();
    scene->addChild(layer);
    layer->addChild(sprite);
    sprite->addChild(plain);
    plain->addChild(leaf);
    EXPECT_EQ(layer->getDisplayedOpacity(), 128);
    // Fractions are dropped, not rounded: 128 × 128 / 255 is 64.25 and gives 64, while 10 × 64 /
    // 255 is about 2.51 and gives 2.
    EXPECT_EQ(sprite->getDisplayedOpacity(), 64);  // 128 × 128 / 255
    EXPECT_EQ(plain->getDisplayedOpacity(), 2);    // 10 × 64 / 255
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);   // a plain parent passes nothing down
    // Turning the cascade off takes effect at once on children already attached: the sprite goes
    // back to its own 128.
    layer->setCascadeOpacityEnabled(false);
    EXPECT_EQ(sprite->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, EqualZOrdersKeepTheOrderOfArrivalAndReorderingGoesBehind) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a, 400);
    scene->addChild(b, 200);
    scene->addChild(c, 400);
    scene->addChild(d, -1);
    EXPECT_EQ(scene->getChildrenInDrawOrder(), (std::vector<Node*>{d, b, a, c}));
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{a, b, c, d}));  // order added
    // The z order does not change, yet the call counts as a new arrival, so a moves behind c among
    // the nodes at 400.
    scene->reorderChild(a, 400);
    EXPECT_EQ(scene->getChildrenInDrawOrder(), (std::vector<Node*>{d, b, c, a}));
    // At 100, c now sorts between d at -1 and b at 200. Neither change touches the order in which
    // getChildren() lists them.
    c->setLocalZOrder(100);
    EXPECT_EQ(scene->getChildrenInDrawOrder(), (std::vector<Node*>{d, c, b, a}));
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{a, b, c, d}));
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleRotationAndIgnoredAnchor) {
    struct Case {
        const char* name;
        Vec2 anchor;
        bool ignoreAnchor;
        float scale, rotation;
        Rect expected;
    };
    // A 20 × 40 node is placed at (100, 200). A centred anchor shifts its corner by (-10, -20) to
    // (90, 180); an anchor at the top left shifts it down by 40 to 160; an ignored anchor leaves
    // the corner on the position. The clockwise turn sends (x, y) to (y, -x), so the box spans 40
    // to the right and 20 downwards from 200.
    const Case cases[] = {
        {"anchor at the centre", {0.5f, 0.5f}, false, 1, 0, {90, 180, 20, 40}},
        {"anchor top left", {0, 1}, false, 1, 0, {100, 160, 20, 40}},
        {"anchor ignored", {0.5f, 0.5f}, true, 1, 0, {100, 200, 20, 40}},
        {"scaled around the anchor", {0, 0}, false, 2, 0, {100, 200, 40, 80}},
        {"quarter turn clockwise", {0, 0}, false, 1, 90, {100, 180, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = sized(20, 40);
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        node->setPosition(100, 200);
        const Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-4);
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-4);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4);
    }
}

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpaceThroughTheParentChain) {
    Node* parent = sized(100, 100);
    parent->setPosition(50, 60);
    parent->setScale(2);
    Node* child = sized(10, 10);
    child->setPosition(5, 5);
    child->setRotation(90);
    scene->addChild(parent);
    parent->addChild(child);
    // The quarter turn makes (10, 0) into (0, -10), the child's position moves it to (5, -5), the
    // parent's scale doubles it to (10, -10), and the parent's position gives (60, 50).
    const Vec2 world = child->convertToWorldSpace({10, 0});  // the child's right edge turns down
    EXPECT_NEAR(world.x, 60, 1e-4);
    EXPECT_NEAR(world.y, 50, 1e-4);
    // The way back has to undo these steps in reverse order to return the starting point.
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, EnterAndExitReachChildrenAddedAndRemovedWhileRunning) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Having a parent is not enough: a node runs once its chain of parents reaches the running
    // scene.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // One removal at the top has to stop two levels below it, including the node added late.
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTest, HierarchyRefusesBadAdditionsAndFindsChildrenByTag) {
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child, 0, 7);
    parent->addChild(child);    // already has a parent: refused
    child->addChild(parent);    // would make a cycle: refused
    parent->addChild(nullptr);  // refused
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // The refused second addition gave no tag, and the child still answers to 7, so a refusal
    // leaves the existing link untouched.
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
