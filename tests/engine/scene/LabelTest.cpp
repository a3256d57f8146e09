#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "tests/support/LogCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelTextureCache.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

constexpr const char* gameFont = "fonts/MisakiGothic.ttf";

class LabelTest : public ::testing::Test {
protected:
    LabelTest() : harness(640, 960) {
        FileUtils::getInstance().setResourceRoot(KELVARO_RESOURCE_DIR);
        Director::getInstance().setContentScaleFactor(2);
    }

    static bool inked(const Texture2D& texture, int x, int y) {
        return texture.getPixels()[(static_cast<size_t>(y) * texture.getPixelWidth() + x) * 4 + 3] >
               0;
    }
    static bool columnInked(const Texture2D& texture, int x) {
        for (int y = 0; y < texture.getPixelHeight(); ++y)
            if (inked(texture, x, y)) return true;
        return false;
    }
    static int inkedColumns(const Texture2D& texture) {
        int columns = 0;
        for (int x = 0; x < texture.getPixelWidth(); ++x) columns += columnInked(texture, x);
        return columns;
    }
    static int firstInkedColumn(const Texture2D& texture) {
        for (int x = 0; x < texture.getPixelWidth(); ++x)
            if (columnInked(texture, x)) return x;
        return -1;
    }

    engine::testing::Harness harness;
};

TEST_F(LabelTest, GlyphsTheGameFontLacksAreDrawnFromTheFallbackFont) {
    // "们" is simplified Chinese, missing from the game font; the fallback draws it as a label
    // in the fallback font itself would, each stroke widened by one pixel of the fallback's
    // 16-pixel cell (two pixels at 32) to the main font's weight.
    Label* chinese = Label::createWithTTF("们", gameFont, 16);
    Label* reference = Label::createWithTTF("们", LabelTextureCache::fallbackFontFile, 16);
    ASSERT_NE(chinese->getTexture(), nullptr);
    ASSERT_NE(reference->getTexture(), nullptr);
    EXPECT_GT(inkedColumns(*chinese->getTexture()), 10);
    EXPECT_EQ(chinese->getTexture()->getPixelWidth(), reference->getTexture()->getPixelWidth() + 2);
    const Texture2D& widened = *chinese->getTexture();
    const Texture2D& plain = *reference->getTexture();
    for (int y = 0; y < plain.getPixelHeight(); ++y)
        for (int x = 0; x < plain.getPixelWidth(); ++x) {
            const auto alpha = [](const Texture2D& t, int px, int py) {
                return t.getPixels()[(static_cast<size_t>(py) * t.getPixelWidth() + px) * 4 + 3];
            };
            if (alpha(plain, x, y) < 128) continue;
            for (int shift = 0; shift <= 2; ++shift)
                ASSERT_GE(alpha(widened, x + shift, y), 128) << "pixel " << x + shift << "," << y;
        }

    // Mixed text: the game font's own glyph plus the fallback's, side by side.
    Label* kana = Label::createWithTTF("あ", gameFont, 16);
    Label* mixed = Label::createWithTTF("あ们", gameFont, 16);
    EXPECT_FLOAT_EQ(mixed->getContentSize().width,
                    kana->getContentSize().width + chinese->getContentSize().width);
}

TEST_F(LabelTest, ContentSizeComesFromTheTextAtTheContentScaleFactor) {
    Label* one = Label::createWithTTF("A", gameFont, 16);
    Label* two = Label::createWithTTF("A\nA", gameFont, 16);
    // 16 points at a content scale factor of 2 are 32 pixels, two cells of the pixel fonts.
    EXPECT_FLOAT_EQ(one->getContentSize().width, one->getTexture()->getPixelWidth() / 2.0f);
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * one->getContentSize().height);
    EXPECT_EQ(one->getTexture()->getPixelHeight(), 32);
    // Sizes between whole cells are drawn at the nearest whole cell, never blurred.
    const std::pair<float, int> sizes[] = {{18, 32}, {12, 32}, {4, 16}, {24, 48}};
    for (auto [points, pixels] : sizes)
        EXPECT_EQ(Label::createWithTTF("A", gameFont, points)->getTexture()->getPixelHeight(), pixels) << points;

    Label* empty = Label::createWithTTF("", gameFont, 24);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
    empty->setString("是");
    EXPECT_GT(empty->getContentSize().width, 0);
}

TEST_F(LabelTest, RasterisedTextIsSharedByLabelsOfTheSameText) {
    Label* first = Label::createWithTTF("字", gameFont, 18);
    Label* second = Label::createWithTTF("字", gameFont, 18);
    Label* larger = Label::createWithTTF("字", gameFont, 24);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_NE(first->getTexture(), larger->getTexture());
}

TEST_F(LabelTest, DimensionsFixTheSizeAndAlignTheLines) {
    Label* left = Label::createWithTTF("A", gameFont, 18, {100, 30}, TextHAlignment::Left);
    Label* right = Label::createWithTTF("A", gameFont, 18, {100, 30}, TextHAlignment::Right);
    EXPECT_EQ(left->getContentSize(), Size(100, 30));
    const Texture2D& l = *left->getTexture();
    const Texture2D& r = *right->getTexture();
    ASSERT_EQ(l.getPixelWidth(), 200);
    // The glyph (at most 36 pixels wide) sits at the left edge of one and the right of the other.
    EXPECT_LT(firstInkedColumn(l), 36);
    EXPECT_GT(firstInkedColumn(r), 200 - 36);
}

TEST_F(LabelTest, MissingFontIsLoggedAndGivesAnEmptyLabel) {
    testsupport::LogCapture log;
    Label* label = Label::createWithTTF("text", "fonts/Nowhere.ttf", 18);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(log.warned({"missing file: fonts/Nowhere.ttf"}));
}

}  // namespace
