/*
 * Checks which digits a number label shows and where they stand. The label keeps one child sprite
 * per digit, tagged from 1 at the units, so the tests read the tags in order and turn each
 * sprite's frame back into a digit. Expected positions are multiples of a digit's width, measured
 * from the atlas instead of written down. An alignment works only through the setNumber call that
 * follows it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/hud/SpriteNumberLabel.h"

namespace {

using Qv::SpriteNumberLabel;

// The digit a sprite shows and its x, in tag order (tag 1 is the units digit).
struct Digit {
    // -1 when the sprite's frame matches none of the ten digit frames.
    int digit;
    float x;
    bool operator==(const Digit&) const = default;
};

// Lets a failed comparison print the digits and positions in readable form.
std::ostream& operator<<(std::ostream& out, const Digit& d) {
    return out << "{" << d.digit << " at " << d.x << "}";
}

class SpriteNumberLabelTest : public StartupFixture {
protected:
    // The digits shown, found by matching each sprite's frame against the label's digit frames.
    static std::vector<Digit> digitsOf(const SpriteNumberLabel& label) {
        std::vector<Digit> digits;
        // Ends at the first missing tag, so a sprite behind a gap would go unseen here; the
        // comparison of child counts catches that.
        for (int tag = 1; const engine::Node* node = label.getChildByTag(tag); ++tag) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
            int shown = -1;
            for (int d = 0; d <= 9; ++d)
                if (sprite && sprite->getSpriteFrame() ==
                                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                                      label.getFrameNameDigit(d)))
                    shown = d;
            digits.push_back({shown, node->getPositionX()});
        }
        return digits;
    }
    // The width in points of a digit of set 1, which the expected positions are built from.
    static float digitWidth() {
        // The frame is measured in pixels, so the width is divided by the scale factor: 40 pixels
        // at factor 2 make 20 points. A missing frame gives 0, which the callers' ASSERT_GT
        // reports.
        const engine::SpriteFrame* zero =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                "qv_sprite_number_label_1_0.png");
        return zero ? zero->getRectInPixels().size.width /
                          engine::Director::getInstance().getContentScaleFactor()
                    : 0;
    }
};

TEST_F(SpriteNumberLabelTest, DigitsGrowLeftFromTheUnitsAndMoveWithTheAlignment) {
    // Has to come before digitWidth, which finds the frame only once the atlas is loaded.
    SpriteNumberLabel::create();  // registers the atlas of set 1
    const float w = digitWidth();
    ASSERT_GT(w, 0);
    struct LabelCase {
        const char* name;
        int spriteId, align, number;
        float labelWidth;
        engine::Vec2 anchor;
        std::vector<Digit> digits;
    };
    // Unaligned, 905 puts 5 at 0, 0 at -w and 9 at -2w. Left alignment moves all digits right
    // until the first one stands at 0, and right alignment moves them by the label width. Centred
    // with w = 20 and a label width of 100, half the free space is 20; less half a digit, the
    // units stand at 10 and the others at -10 and -30. The last case has ten digits, as many as a
    // 32-bit int can hold, and expects set 2 to be as wide as set 1.
    const std::vector<LabelCase> cases = {
        {"zero", 1, 0, 0, 0, {-1, -1}, {{0, 0}}},
        {"no alignment", 1, 0, 905, 0, {-1, -1}, {{5, 0}, {0, -w}, {9, -2 * w}}},
        {"left", 1, SpriteNumberLabel::ALIGN_LEFT, 57, 0, {0, 1}, {{7, w}, {5, 0}}},
        {"right adds the label width",
         1,
         SpriteNumberLabel::ALIGN_RIGHT,
         57,
         100,
         {1, 1},
         {{7, 100}, {5, 100 - w}}},
        {"centre",
         1,
         SpriteNumberLabel::ALIGN_CENTER,
         905,
         100,
         {0.5f, 1},
         {{5, (100 - 3 * w) * 0.5f - w * 0.5f},
          {0, (100 - 3 * w) * 0.5f - w * 1.5f},
          {9, (100 - 3 * w) * 0.5f - w * 2.5f}}},
        {"digit set 2",
         2,
         SpriteNumberLabel::ALIGN_LEFT,
         1000000000,
         0,
         {0, 1},
         {{0, 9 * w},
          {0, 8 * w},
          {0, 7 * w},
          {0, 6 * w},
          {0, 5 * w},
          {0, 4 * w},
          {0, 3 * w},
          {0, 2 * w},
          {0, w},
          {1, 0}}},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteNumberLabel* label = SpriteNumberLabel::createWithSpriteId(c.spriteId);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
        // Width and alignment must be set before the number, because setNumber places the digits.
        label->setContentSize({c.labelWidth, 0});
        label->setAlign(c.align);
        label->setNumber(c.number);
        EXPECT_EQ(label->getNumber(), c.number);
        EXPECT_EQ(label->getAnchorPointByAlign(), c.anchor);
        EXPECT_EQ(digitsOf(*label), c.digits);
        // No extra sprites may remain beside the digits expected.
        EXPECT_EQ(label->getChildrenCount(), c.digits.size());
        for (const engine::Node* digit : label->getChildren())
            EXPECT_EQ(digit->getAnchorPoint(), c.anchor);
    }
}

TEST_F(SpriteNumberLabelTest, AlignmentTakesEffectAtTheNextNumber) {
    SpriteNumberLabel* label = SpriteNumberLabel::create();
    const float w = digitWidth();
    ASSERT_GT(w, 0);
    label->setNumber(57);
    label->setAlign(SpriteNumberLabel::ALIGN_LEFT);
    // The digits still stand as placed without alignment, although the alignment has already
    // changed.
    EXPECT_EQ(digitsOf(*label), (std::vector<Digit>{{7, 0}, {5, -w}}));
    // Setting the same number again must not be skipped: it places the digits anew, here one width
    // further right.
    label->setNumber(57);
    EXPECT_EQ(digitsOf(*label), (std::vector<Digit>{{7, w}, {5, 0}}));
}

}  // namespace
