#include <gtest/gtest.h>

#include <vector>

#include "HeadlessFrame.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using SceneOnScreenTest = HeadlessFrame;

// The scene graph's draw list painted by the backend: a sprite ends up on the frame pixels its
// design position, anchor and rotation say.
TEST_F(SceneOnScreenTest, SpriteLandsWhereTheDesignSays) {
    struct Case {
        float degrees;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {0, kRed, kGreen, kBlue, kWhite},
        {90, kBlue, kRed, kWhite, kGreen},  // a quarter turn clockwise
    };
    // 16x16 pixels in quarters: red, green on top, blue, white below.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Color4B c = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    const TexturePtr texture = std::make_shared<Texture2D>(16, 16, std::move(rgba), "quarters");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        testing::Harness harness(kSize, kSize);
        Director& director = Director::getInstance();
        director.setContentScaleFactor(2);
        director.setDesignResolutionSize(32, 32, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);  // 8x8 points
        sprite->setPosition(20, 8);                           // its centre
        sprite->setRotation(c.degrees);
        scene->addChild(sprite);
        director.runWithScene(scene);
        harness.step();

        window_->drawFrame(harness.drawList());
        const FramePixels pixels = window_->readFrame();
        // The sprite covers frame pixels 32..47 across and 8..23 up from the bottom.
        expectPixel(pixels, {36, 20}, c.topLeft);
        expectPixel(pixels, {44, 20}, c.topRight);
        expectPixel(pixels, {36, 12}, c.bottomLeft);
        expectPixel(pixels, {44, 12}, c.bottomRight);
        expectPixel(pixels, {30, 16}, kBlack);
        expectPixel(pixels, {49, 16}, kBlack);
    }
}

}  // namespace
}  // namespace engine
