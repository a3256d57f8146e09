/*
 * Tests how picture files on disk become sprites, directly or through atlas files and batch nodes,
 * and when their textures are released. Each test writes its PNGs and plists into a temporary
 * folder that the fixture makes the resource root, then asks the engine for them by bare file
 * name. The content scale factor is 2, so sizes in points are half those in pixels. Loading
 * failures are checked twice: by the value returned and by the warning captured in the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SceneTestSupport.h"
#include "tests/support/LogCapture.h"
#include "engine/actions/Animate.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/director/Director.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testsupport::LogCapture;
using testsupport::TemporaryFolder;
using scenetest::writePng;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    // Both members exist before this body runs, so the scale factor and the resource root are set
    // after the harness has been built. The root must point at the folder before a test loads
    // anything by name.
    SpriteTest() : harness(640, 960) {
        Director::getInstance().setContentScaleFactor(2);
        FileUtils::getInstance().setResourceRoot(dir.path().string());
    }
    // FileUtils is shared by the whole process, so the root is put back for the tests that follow.
    // The body runs before the members are destroyed, so the root leaves the temporary folder
    // while that still exists.
    ~SpriteTest() override { FileUtils::getInstance().setResourceRoot(KELVARO_RESOURCE_DIR); }

    // Writes an atlas file in the engine's format beside its texture.
    void writeAtlas(const std::string& name, const ValueMap& frames, const std::string& texture) {
        // The size is fixed at 64x32 pixels, so a picture written for an atlas made here has to
        // have that size too.
        ValueMap metadata{{"textureFileName", texture}, {"size", "{64,32}"}};
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the engine reads it.
        std::ofstream(dir.file(name))
            << Plist::toXml(ValueMap{{"frames", frames}, {"metadata", metadata}});
    }

    // Declared before the harness and therefore destroyed after it: the files outlive the harness.
    TemporaryFolder dir;
    engine::testing::Harness harness;
};

TEST_F(SpriteTest, SpriteFromAnImageFileIsSizedInPointsAndSharesTheCachedTexture) {
    writePng(dir, "splash.png", 64, 30, {10, 20, 30, 255});
    Sprite* a = Sprite::create("splash.png");
    Sprite* b = Sprite::create("splash.png");
    ASSERT_NE(a, nullptr);
    // 64x30 pixels at scale factor 2 are 32x15 points.
    EXPECT_EQ(a->getContentSize(), Size(32, 15));
    // Pointers are compared, not contents: the second sprite must get the very texture the first
    // one loaded.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    const std::vector<uint8_t>& pixels = a->getTexture()->getPixels();
    // Four bytes a pixel, in the order red, green, blue, alpha. The size is asserted first so that
    // the indexing below stays in range.
    ASSERT_EQ(pixels.size(), 64u * 30 * 4);
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(pixels[1], 20);
    EXPECT_EQ(pixels[2], 30);
    EXPECT_EQ(pixels[3], 255);
}

TEST_F(SpriteTest, MissingOrUndecodableImagesAreLoggedAndGiveNoSprite) {
    // This file exists but is no PNG, so its failure comes from reading the picture and not from
    // finding the file.
    std::ofstream(dir.file("broken.png")) << "not a picture";
    LogCapture log;
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_TRUE(log.warned({"missing file: absent.png"}));
    EXPECT_TRUE(log.warned({"broken.png"}));
    // Holders of a missing picture stay usable.
    SpriteBatchNode* batch = SpriteBatchNode::create("absent.png");
    // Unlike Sprite::create, which gives null, the batch node and the menu item are still created,
    // with a null texture and a zero size.
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), nullptr);
    MenuItemImage* item = MenuItemImage::create("absent.png", "absent.png", nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(0, 0));
}

// A picture is measured from its header when loaded and decoded only when drawn: one cut off
// after its header is sized as the header says and drawn blank, its name logged.
TEST_F(SpriteTest, APictureCutAfterItsHeaderIsSizedAndDrawnBlankWithItsNameLogged) {
    writePng(dir, "whole.png", 8, 6, {10, 20, 30, 255});
    std::string bytes;
    {
        std::ifstream in(dir.file("whole.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Forty
    // bytes therefore keep the width and height but end inside the start of the next chunk, before
    // any picture data.
    std::ofstream(dir.file("cut.png"), std::ios::binary) << bytes.substr(0, 40);
    LogCapture log;
    Sprite* cut = Sprite::create("cut.png");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getContentSize(), Size(4, 3));
    // This has to be checked before getPixels() is called, as that call decodes the picture and
    // logs the warning expected below.
    EXPECT_FALSE(log.warned({"cut.png"}));
    // The buffer has the full size promised by the header, 8 * 6 * 4 = 192 bytes, all zero, so
    // callers can index it as usual.
    EXPECT_EQ(cut->getTexture()->getPixels(), std::vector<uint8_t>(8 * 6 * 4, 0));
    EXPECT_TRUE(log.warned({"cut.png"}));
}

TEST_F(SpriteTest, AtlasFramesAreRegisteredByNameAndShownBySprites) {
    writePng(dir, "objects.png", 64, 32, {255, 255, 255, 255});
    writeAtlas("objects.plist",
               {{"object_1_1.png", ValueMap{{"frame", "{{0,0},{32,32}}"}}},
                {"object_1_2.png", ValueMap{{"frame", "{{32,0},{16,32}}"}}}},
               "objects.png");
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("objects.plist");
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("objects.plist"));
    SpriteFrame* second = cache.getSpriteFrameByName("object_1_2.png");
    ASSERT_NE(second, nullptr);
    // Atlas rectangles are in pixels, and this getter returns them unscaled.
    EXPECT_EQ(second->getRectInPixels(), Rect(32, 0, 16, 32));

    Sprite* sprite = Sprite::createWithSpriteFrameName("object_1_1.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    sprite->setSpriteFrame("object_1_2.png");
    // The sprite hands back the cached frame itself, so the pointers are equal.
    EXPECT_EQ(sprite->getSpriteFrame(), second);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 16));
    // The texture rectangle is in points: {32,0,16,32} in pixels becomes {16,0,8,16}.
    EXPECT_EQ(sprite->getTextureRect(), Rect(16, 0, 8, 16));
}

TEST_F(SpriteTest, MalformedAtlasEntriesAreLoggedWithFileAndKeyAndTheRestIsKept) {
    writePng(dir, "items.png", 64, 32, {255, 255, 255, 255});
    // One good entry beside three bad ones: a rectangle with a missing brace, one that reaches x =
    // 68 in a picture 64 wide, and one without a "frame" key. A bad entry must not cost the good
    // one its place.
    writeAtlas("items.plist",
               {{"good.png", ValueMap{{"frame", "{{0,0},{8,8}}"}}},
                {"garbled.png", ValueMap{{"frame", "{{0,0}"}}},
                {"outside.png", ValueMap{{"frame", "{{60,0},{8,8}}"}}},
                {"no_rect.png", ValueMap{{"size", "{8,8}"}}}},
               "items.png");
    // The frame entry is well formed here, but its texture is never written.
    writeAtlas("lost.plist", {{"a.png", ValueMap{{"frame", "{{0,0},{8,8}}"}}}}, "lost_texture.png");
    std::ofstream(dir.file("flat.plist")) << Plist::toXml(ValueMap{{"metadata", ValueMap{}}});
    // The texture name is a number. It must be reported as the wrong type and not turned into the
    // file name "7", which the check for "missing file: 7" below rules out.
    std::ofstream(dir.file("numbered.plist")) << Plist::toXml(
        ValueMap{{"frames", ValueMap{{"b.png", ValueMap{{"frame", "{{0,0},{8,8}}"}}}}},
                 {"metadata", ValueMap{{"textureFileName", 7}}}});

    LogCapture log;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("items.plist");
    cache.addSpriteFramesWithFile("lost.plist");
    cache.addSpriteFramesWithFile("flat.plist");
    cache.addSpriteFramesWithFile("numbered.plist");
    cache.addSpriteFramesWithFile("nowhere.plist");
    EXPECT_NE(cache.getSpriteFrameByName("good.png"), nullptr);
    // Each warning must name both the atlas file and the path of the key, for example
    // "frames.garbled.png.frame".
    for (const char* name : {"garbled.png", "outside.png", "no_rect.png"}) {
        EXPECT_EQ(cache.getSpriteFrameByName(name), nullptr) << name;
        EXPECT_TRUE(log.warned({"items.plist", std::string("frames.") + name + ".frame"}))
            << name;
    }
    EXPECT_TRUE(log.warned({"missing file: lost_texture.png"}));
    EXPECT_TRUE(log.warned({"lost.plist", "metadata.textureFileName", "lost_texture.png"}));
    EXPECT_TRUE(log.warned({"flat.plist", "frames"}));
    EXPECT_TRUE(log.warned({"numbered.plist", "metadata.textureFileName", "not a string"}));
    EXPECT_FALSE(log.warned({"missing file: 7"}));
    EXPECT_TRUE(log.warned({"missing file: nowhere.plist"}));
    // The atlas of this frame had no texture, so the frame was not registered and the lookup fails
    // with a warning of its own.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("a.png"), nullptr);
    EXPECT_TRUE(log.warned({"missing sprite frame: a.png"}));
}

TEST_F(SpriteTest, BatchNodeSharesItsTextureWithTheSpritesMadeFromIt) {
    writePng(dir, "field_3.png", 64, 64, {0, 128, 0, 255});
    SpriteBatchNode* batch = SpriteBatchNode::create("field_3.png");
    Sprite* tile = Sprite::createWithTexture(batch->getTexture());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getContentSize(), Size(32, 32));
    // Asking the cache for a name already loaded returns the existing texture, the same one the
    // batch node and the tile hold.
    EXPECT_EQ(tile->getTexture(), TextureCache::getInstance().addImage("field_3.png"));
}

}  // namespace

// A scene that leaves takes the pictures only it showed with it; an atlas frame asked for later
// is made again from its atlas, and what the next scene shows stays.
TEST_F(SpriteTest, PicturesOnlyADepartedSceneShowedAreReleasedAndAtlasFramesComeBack) {
    writePng(dir, "items.png", 64, 32, {255, 0, 0, 255});
    writePng(dir, "title_bg.png", 16, 16, {0, 0, 255, 255});
    writePng(dir, "stage_bg.png", 16, 16, {0, 255, 0, 255});
    writeAtlas("items.plist", {{"item_1.png", ValueMap{{"frame", "{{8,0},{8,8}}"}}}}, "items.png");
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    TextureCache& textures = TextureCache::getInstance();
    // Registers the frame without making a sprite from it, so neither scene shows items.png.
    frames.addSpriteFramesWithFile("items.plist");

    Scene* title = Scene::create();
    title->addChild(Sprite::create("title_bg.png"));
    Director::getInstance().runWithScene(title);
    harness.step();
    Scene* stage = Scene::create();
    stage->addChild(Sprite::create("stage_bg.png"));
    Director::getInstance().replaceScene(stage);
    // The release is checked only after the new scene has had its step.
    harness.step();

    EXPECT_EQ(textures.getTextureForKey("title_bg.png"), nullptr);
    EXPECT_EQ(textures.getTextureForKey("items.png"), nullptr);  // registered, shown by nobody
    EXPECT_NE(textures.getTextureForKey("stage_bg.png"), nullptr);
    // The texture was gone a moment ago, so this lookup has to load items.png again as well as
    // give back the frame.
    SpriteFrame* item = frames.getSpriteFrameByName("item_1.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getRectInPixels(), Rect(8, 0, 8, 8));
    // The first byte is the red channel of the picture written above, so the texture came back
    // with its real pixels and not blank.
    EXPECT_EQ(item->getTexture()->getPixels().at(0), 255);
    EXPECT_NE(textures.getTextureForKey("items.png"), nullptr);
}
