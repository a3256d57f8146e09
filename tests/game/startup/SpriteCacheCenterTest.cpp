/*
 * Checks the cache's atlas frames and its named batch nodes. Several entries may share a name: a
 * lookup gives the earliest, and erasing removes one entry at a time. The tests rely on the order
 * in which entries are registered.
 */
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "game/hud/SpriteCacheCenter.h"

namespace {

using Qv::SpriteCacheCenter;

// The cache is a singleton and keeps its entries between tests, so it is emptied both before and
// after each one. The clearing in TearDown comes before the fixture's own teardown.
class SpriteCacheCenterTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        cache->clearSpriteBatchNodeCache();
    }
    void TearDown() override {
        cache->clearSpriteBatchNodeCache();
        StartupFixture::TearDown();
    }
    SpriteCacheCenter* cache = SpriteCacheCenter::getInstance();
};

TEST_F(SpriteCacheCenterTest, AtlasFramesAreFoundByName) {
    cache->registerPlist("item_images.plist");
    EXPECT_NE(cache->getSpriteFrameWithName("item_1.png"), nullptr);
    // Frame names are matched with their case.
    EXPECT_EQ(cache->getSpriteFrameWithName("item_1.PNG"), nullptr);
    cache->registerPlist("no_such_atlas.plist");
    EXPECT_EQ(warningsContaining("missing file: no_such_atlas.plist"), 1u);
}

TEST_F(SpriteCacheCenterTest, LookupsFindTheFirstEntryOfAName) {
    cache->registerSpriteBatchNodeWithName("field_1.png");
    engine::SpriteBatchNode* first = cache->getRegisteredSpriteBatchNodeWithName("field_1.png");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getTexture(), nullptr);
    // Adds a second entry of the name, yet returns the first, because the lookup stops at the
    // earliest match.
    EXPECT_EQ(cache->createSpriteBatchNodeWithName("field_1.png"), first);
    // Finds the existing entry, so it adds none.
    EXPECT_EQ(cache->getOrCreateSpriteBatchNodeWithName("field_1.png"), first);
    EXPECT_EQ(cache->getSpriteBatchNodeWithName("Field_1.png"), nullptr);

    // Two entries of the name: erasing once leaves the second one.
    cache->registerSpriteBatchNodeWithName("field_2.png");
    cache->eraseRegisteredSpriteBatchNodeWithName("field_1.png");
    engine::SpriteBatchNode* second = cache->getSpriteBatchNodeWithName("field_1.png");
    EXPECT_TRUE(cache->isSpriteBatchNodeNameRegistered("field_1.png"));
    EXPECT_NE(second, nullptr);
    // A different node proves that the erased entry was the earliest one.
    EXPECT_NE(second, first);
    EXPECT_NE(cache->getSpriteBatchNodeWithName("field_2.png"), nullptr);

    cache->releaseSpriteBatchNodeWithName("field_1.png");
    EXPECT_FALSE(cache->isSpriteBatchNodeNameRegistered("field_1.png"));
    EXPECT_EQ(cache->getSpriteBatchNodeWithName("field_1.png"), nullptr);
    cache->eraseRegisteredSpriteBatchNodeWithName("field_1.png");  // absent: nothing happens
    // With no entry left, this call creates a node and registers it, as the next lookup shows.
    engine::SpriteBatchNode* created = cache->getOrCreateSpriteBatchNodeWithName("field_1.png");
    EXPECT_NE(created, nullptr);
    EXPECT_EQ(cache->getSpriteBatchNodeWithName("field_1.png"), created);

    cache->clearSpriteBatchNodeCache();
    EXPECT_FALSE(cache->isSpriteBatchNodeNameRegistered("field_2.png"));
}

}  // namespace
