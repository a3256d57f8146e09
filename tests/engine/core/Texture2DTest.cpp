#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/support/LogCapture.h"

using engine::Texture2D;

namespace {

const std::vector<uint8_t> twoPixels{1, 2, 3, 4, 5, 6, 7, 8};

// A texture with a source gives its pixels up to the renderer and decodes them again when
// asked, or decodes them first when asked if made without; one without a source keeps them; a
// source that no longer gives the picture leaves it blank.
TEST(Texture2DTest, PixelsFromASourceAreDecodedOnlyWhenAsked) {
    int decoded = 0;
    const Texture2D fromFile(2, 1, twoPixels, "a.png", [&decoded] {
        ++decoded;
        return twoPixels;
    });
    fromFile.releasePixels();
    EXPECT_EQ(decoded, 0);
    EXPECT_EQ(fromFile.getPixels(), twoPixels);
    EXPECT_EQ(fromFile.getPixels(), twoPixels);
    EXPECT_EQ(decoded, 1);

    const Texture2D drawn(2, 1, twoPixels, "label:门");
    drawn.releasePixels();
    EXPECT_EQ(drawn.getPixels(), twoPixels);

    int decodedLater = 0;
    const Texture2D measured(2, 1, {}, "b.png", [&decodedLater] {
        ++decodedLater;
        return twoPixels;
    });
    EXPECT_EQ(decodedLater, 0);
    EXPECT_EQ(measured.getPixels(), twoPixels);
    EXPECT_EQ(decodedLater, 1);

    testsupport::LogCapture log;
    const Texture2D gone(2, 1, twoPixels, "gone.png", [] { return std::vector<uint8_t>{9}; });
    gone.releasePixels();
    EXPECT_EQ(gone.getPixels(), std::vector<uint8_t>(8, 0));
    EXPECT_TRUE(log.warned({"gone.png"}));
}

}  // namespace
