/*
 * Builds small node trees and checks the draw list one frame makes of them: command order, vertex
 * positions, texture coordinates and colours. The fixture runs an empty scene, a test hangs nodes
 * under it, and frame() then steps the harness once and returns the list, so a tree has to be
 * complete before that call. Sizes pass through three units: texture pixels, points, and window
 * pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/director/Director.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class DrawListBuildTest : public ::testing::Test {
protected:
    // The harness is built before the body applies the scaling. A content scale factor of 2 makes
    // 2 texture pixels 1 point, and 320 × 480 points fill the 640 × 960 window at a viewport scale
    // of 2.
    DrawListBuildTest() : harness(640, 960) {
        Director::getInstance().setContentScaleFactor(2);
        Director::getInstance().setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }

    // A texture of the given pixel size (contents do not matter for geometry).
    static TexturePtr texture(int width, int height) {
        return std::make_shared<const Texture2D>(width, height, std::vector<uint8_t>(), "picture");
    }

    const DrawList& frame() {
        harness.step();
        return harness.drawList();
    }

    engine::testing::Harness harness;
    Scene* scene = nullptr;
};

// Rotation brings in rounding, so positions are compared within a thousandth of a point.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(DrawListBuildTest, RotatedSprite) {
    // 64 × 32 pixels = 32 × 16 points, centred on (100, 100), a quarter turn clockwise,
    // inside a parent moved by (10, 0).
    Node* parent = Node::create();
    parent->setPosition(10, 0);
    scene->addChild(parent);
    TexturePtr picture = texture(64, 32);
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(100, 100);
    sprite->setRotation(90);
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    parent->addChild(sprite);

    const DrawList& list = frame();
    EXPECT_EQ(list.viewport.scaleX, 2);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, picture.get());
    // The centre lies at (110, 100) with the parent's offset. A clockwise quarter turn sends an
    // offset (x, y) to (y, -x), so the bottom-left corner (-16, -8) becomes (-8, 16) and lands on
    // (102, 116).
    ASSERT_EQ(list.vertices.size(), 4u);
    // Corners bottom-left, bottom-right, top-right, top-left of the picture, turned clockwise.
    expectNear(list.vertices[0].position, {102, 116});
    expectNear(list.vertices[1].position, {102, 84});
    expectNear(list.vertices[2].position, {118, 84});
    expectNear(list.vertices[3].position, {118, 116});
    // v grows downwards from the top of the picture, so a bottom corner has v = 1. Turning the
    // sprite leaves these coordinates alone.
    EXPECT_EQ(list.vertices[0].texCoord, Vec2(0, 1));
    EXPECT_EQ(list.vertices[2].texCoord, Vec2(1, 0));
    EXPECT_EQ(list.vertices[0].color, (Color4B{255, 0, 0, 128}));
}

TEST_F(DrawListBuildTest, AtlasFrameAndFlipChooseTheTextureCoordinates) {
    TexturePtr atlas = texture(100, 50);
    // The frame is in pixels: x 50 to 100 of 100 gives u 0.5 to 1, and y 0 to 25 of 50 gives v 0
    // to 0.5.
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, {50, 0, 50, 25}));
    sprite->setFlippedX(true);
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(25, 12.5f));
    const DrawList& list = frame();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].texCoord, Vec2(1.0f, 0.5f));  // bottom left shows the right edge
    EXPECT_EQ(list.vertices[2].texCoord, Vec2(0.5f, 0.0f));
}

TEST_F(DrawListBuildTest, ChildrenWithNegativeZOrderAreDrawnBeforeTheirParent) {
    Sprite* parent = Sprite::createWithTexture(texture(2, 2));
    LayerColor* below = LayerColor::create({0, 0, 255, 255}, 4, 4);
    Sprite* above = Sprite::createWithTexture(texture(4, 4));
    // Added in the reverse of the expected order, so the z orders decide the result and not the
    // order of arrival.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    scene->addChild(parent);
    const DrawList& list = frame();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, nullptr);  // the colour layer
    EXPECT_EQ(list.commands[1].texture, parent->getTexture().get());
    EXPECT_EQ(list.commands[2].texture, above->getTexture().get());
}

TEST_F(DrawListBuildTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(Sprite::createWithTexture(texture(2, 2)));
    scene->addChild(hidden);
    EXPECT_TRUE(frame().commands.empty());
}

TEST_F(DrawListBuildTest, ClippingNodeClipsItsChildrenToTheStencilsWorldRectangle) {
    // The item bar: a clipper at (0, 50) whose stencil is a filled rectangle with a
    // transparent border.
    ClippingNode* clipper = ClippingNode::create();
    clipper->setPosition(0, 50);
    DrawNode* stencil = DrawNode::create();
    // The border has zero alpha and must not widen the clip: the rectangle expected below is the
    // plain 320 × 40 fill, moved up by the clipper's 50.
    stencil->drawPolygon({{0, 0}, {0, 40}, {320, 40}, {320, 0}}, {0, 0, 0, 255}, 2, {0, 0, 0, 0});
    clipper->setStencil(stencil);
    clipper->setInverted(true);
    clipper->addChild(Sprite::createWithTexture(texture(8, 8)));
    scene->addChild(clipper);
    scene->addChild(Sprite::createWithTexture(texture(8, 8)));

    const DrawList& list = frame();
    // The stencil adds no triangles of its own. Push and pop bracket the clipped child, so the
    // sibling that follows is drawn unclipped.
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].type, DrawCommand::Type::PushClip);
    EXPECT_EQ(list.commands[0].clipRect, Rect(0, 50, 320, 40));
    EXPECT_TRUE(list.commands[0].inverted);
    EXPECT_EQ(list.commands[1].type, DrawCommand::Type::Triangles);
    EXPECT_EQ(list.commands[2].type, DrawCommand::Type::PopClip);
    EXPECT_EQ(list.commands[3].type, DrawCommand::Type::Triangles);
}

TEST_F(DrawListBuildTest, DrawNodeShapesAreColouredPolygonsScaledByOpacity) {
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidRect({0, 0}, {10, 10}, {255, 255, 255, 200});
    shapes->drawSegment({0, 0}, {10, 0}, 1, {255, 0, 0, 255});
    shapes->setOpacity(51);
    shapes->setPosition(5, 5);
    scene->addChild(shapes);
    const DrawList& list = frame();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[0].indexCount, 12u);  // two quads
    // Opacity 51 of 255 is a fifth, so alpha 200 becomes 40; red, green and blue are not
    // multiplied.
    EXPECT_EQ(list.vertices[0].color, (Color4B{255, 255, 255, 40}));
    expectNear(list.vertices[2].position, {15, 15});
    expectNear(list.vertices[4].position, {5, 4});  // the segment's lower edge
    // Measured in the node's own space, without its position: y from -1 to 10 gives a height of
    // 11, while x stays 0 to 10 because the segment is not lengthened at its ends.
    EXPECT_EQ(shapes->getDrawnRect(), Rect(0, -1, 10, 11));
}

}  // namespace
