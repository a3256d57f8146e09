/*
 * Exercises the modules that put a picture on the stage: a still image, an image with touchable
 * spots and a close button, and a frame animation. A test shows a definition by group and id,
 * sends touches through the harness and compares the delegate's reports in order. The place of the
 * picture comes from the static imagePosition, which the modules share and two of the tests set
 * themselves. Spots are given in picture coordinates and turned into scene points before the tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleStage.h"
#include "tests/support/LogCapture.h"
#include "engine/nodes/Sprite.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/modules/GameEventModuleAccessibleImage.h"
#include "game/modules/GameEventModuleSimpleAnimationImage.h"
#include "game/modules/GameEventModuleSimpleImage.h"

using Qv::GameEventModuleAbstract;
using Qv::GameEventModuleAccessibleImage;
using Qv::GameEventModuleSimpleAnimationImage;
using Qv::GameEventModuleSimpleImage;
using Type = engine::InputEvent::Type;
using namespace moduletest;

namespace {

constexpr int group = 90;
// image_1.png and image_2.png are 280 × 280 points, hanging from (160, 440): their lower edge is
// at 160, below the top of the message window (146), so the 36-point close button sits on the
// window's top edge, from 146 to 182.
constexpr float pictureWidth = 280;
// The middle of the button's height: (146 + 182) / 2 = 164.
constexpr engine::Vec2 onClose{160, 164};
// The picture spans x from 20 to 300, so this point is left of it and also below it.
constexpr engine::Vec2 outside{10, 20};

using Reports = std::vector<std::string>;

TEST(PictureSpace, IsMeasuredFromThePictureTopLeftCornerDownwards) {
    // The position is the middle of the picture's upper edge. With a width of 200 the left edge is
    // at 160 - 100 = 60, so (12, 30) becomes (60 + 12, 400 - 30) = (72, 370), and (100, 350) goes
    // back to (40, 50).
    GameEventModuleAbstract::imagePosition = {160, 400};
    EXPECT_EQ(GameEventModuleAbstract::fromPictureSpace({12, 30}, 200), engine::Vec2(72, 370));
    EXPECT_EQ(GameEventModuleAbstract::toPictureSpace({100, 350}, 200), engine::Vec2(40, 50));
}

TEST(SimpleImage, HangsThePictureAndReportsOnEveryTouchAnywhere) {
    ModuleStage stage;
    auto* module = stage.add(GameEventModuleSimpleImage::create());
    module->show(group, 1);
    ASSERT_TRUE(module->isShown());
    const engine::Node* picture = module->getChildByTag(GameEventModuleSimpleImage::tagImage);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(160, 440));
    // Anchored at the middle of its upper edge, so the picture hangs down from imagePosition
    // whatever its height.
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 1));

    stage.harness.tap(outside);
    stage.harness.tap({160, 300});
    // One tap is off the picture and one on it, and both count. The module does not close itself
    // after a report; that is left to dismiss().
    EXPECT_EQ(stage.delegate.reports, (Reports{"next", "next"}));
    module->dismiss();
    EXPECT_FALSE(module->isShown());
    // Dismissing removes the picture node and does not merely hide it, so a pointer to it must not
    // be kept past this call.
    EXPECT_EQ(module->getChildByTag(GameEventModuleSimpleImage::tagImage), nullptr);
}

TEST(SimpleImage, AMissingPictureIsNamedAndTheTapStillLetsTheScriptGoOn) {
    ModuleStage stage;
    testsupport::LogCapture warnings;
    auto* module = stage.add(GameEventModuleSimpleImage::create());
    // The module still takes touches with no picture to show. Otherwise a script that waits for
    // "next" would stand still on a missing file.
    module->show(group, 987);
    EXPECT_EQ(module->getChildByTag(GameEventModuleSimpleImage::tagImage), nullptr);
    EXPECT_EQ(warnings.matching({"image_987.png", "still image 987", "group 90"}).size(), 1u);
    stage.harness.tap(outside);
    EXPECT_EQ(stage.delegate.reports, Reports{"next"});
}

class AccessibleImageTest : public ::testing::Test {
protected:
    // Holds only for pictures 280 points wide, and reads imagePosition at the time of the call, so
    // a test that moves the picture must do so first.
    engine::Vec2 scenePoint(engine::Vec2 picturePoint) const {
        return GameEventModuleAbstract::fromPictureSpace(picturePoint, pictureWidth);
    }
    engine::Node* normalClose() const { return module->getChildByTag(GameEventModuleAccessibleImage::tagClose); }

    ModuleStage stage;
    GameEventModuleAccessibleImage* module = stage.add(GameEventModuleAccessibleImage::create());
};

TEST_F(AccessibleImageTest, ATouchOnASpotReportsItsEventTheEarlierSpotWinning) {
    struct Spot {
        engine::Vec2 picturePoint;
        Reports reports;
    };
    module->show(group, 1);
    ASSERT_TRUE(module->isShown());
    // Where spots overlap, the earlier one alone reports, and a spot's corner belongs to it. A
    // spot without an event stays silent, unlike a confirm answer, which reports "next".
    for (const Spot& spot : {Spot{{40, 50}, {"launch 7"}},  // in both overlapping spots
                             Spot{{30, 40}, {"launch 7"}},  // the first spot's corner
                             Spot{{55, 65}, {"launch 8"}},  // only in the second
                             Spot{{110, 110}, {}},          // a spot without an event
                             Spot{{200, 20}, {}}}) {        // no spot
        SCOPED_TRACE(testing::Message() << spot.picturePoint.x << "," << spot.picturePoint.y);
        stage.delegate.reports.clear();
        stage.harness.tap(scenePoint(spot.picturePoint));
        EXPECT_EQ(stage.delegate.reports, spot.reports);
    }
}

TEST_F(AccessibleImageTest, TheItemDetailViewReportsCodesOfItemAndSpot) {
    module->showItem(12);
    ASSERT_TRUE(module->isShown());
    EXPECT_TRUE(module->itemMode);
    stage.harness.tap(scenePoint({30, 30}));
    stage.harness.tap(onClose);
    // The code joins item and spot: 12 × 1000 + 3 = 12003. The close button reports 0 in this mode
    // instead of launching an event.
    EXPECT_EQ(stage.delegate.reports, (Reports{"item 12003", "item 0"}));
}

TEST_F(AccessibleImageTest, ADefinitionOrItemWithoutPictureClosesTheModuleWithoutReport) {
    // Opened first on purpose: the failing call after it must close a module that is already
    // showing, not just fail to open one.
    module->showItem(12);
    module->show(group, 77);
    EXPECT_FALSE(module->isShown());
    module->showItem(12);
    module->showItem(40);
    EXPECT_FALSE(module->isShown());
    EXPECT_EQ(module->getChildByTag(GameEventModuleAccessibleImage::tagImage), nullptr);
    EXPECT_TRUE(stage.delegate.reports.empty());
}

TEST_F(AccessibleImageTest, TheCloseButtonHangsBelowThePictureButNeverUnderTheMessageWindow) {
    module->show(group, 1);
    // The position is the button's upper edge. The picture ends at 440 - 280 = 160, and a button
    // hung there would reach down to 124, below the window's top at 146, so it is raised to 146 +
    // 36 = 182.
    EXPECT_EQ(normalClose()->getPosition(), engine::Vec2(160, 182));
    EXPECT_EQ(module->getChildByTag(GameEventModuleAccessibleImage::tagCloseOn)->getPosition(), engine::Vec2(160, 182));
    // On a tall screen the picture ends well above the window and the button hangs right under it.
    GameEventModuleAbstract::imagePosition = {160, 528};
    // Shown again because the button gets its place in show(). The picture now ends at 528 - 280 =
    // 248 and the button reaches down to 212, clear of the window, so it is not raised.
    module->show(group, 1);
    EXPECT_EQ(normalClose()->getPosition(), engine::Vec2(160, 248));
}

// One touch sequence on the close button and what it must leave.
struct CloseCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits and underscores only.
    const char* name;
    std::vector<std::pair<Type, engine::Vec2>> touches;
    Reports reports;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// CloseCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CloseCase& closeCase, std::ostream* out) { *out << closeCase.name; }

class CloseButtonTest : public AccessibleImageTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseButtonTest, OnlyAPressReleasedOnTheButtonCloses) {
    module->show(group, 1);
    for (const auto& [type, point] : GetParam().touches) {
        stage.harness.touch(type, point);
        // The pressed look is checked right after the touch begins, because a later move, release
        // or cancel may change it. The released picture is hidden exactly when the touch began on
        // the button.
        if (type == Type::TouchBegan) {
            EXPECT_EQ(normalClose()->isVisible(), point != onClose) << "pressed look";
        }
    }
    EXPECT_EQ(stage.delegate.reports, GetParam().reports);
    EXPECT_TRUE(normalClose()->isVisible()) << "normal look afterwards";
}

INSTANTIATE_TEST_SUITE_P(
    Touches, CloseButtonTest,
    ::testing::Values(
        CloseCase{"PressAndRelease", {{Type::TouchBegan, onClose}, {Type::TouchEnded, onClose}}, {"launch 55"}},
        CloseCase{"SlideOff",
                  {{Type::TouchBegan, onClose}, {Type::TouchMoved, outside}, {Type::TouchEnded, outside}},
                  {}},
        CloseCase{"BeginElsewhere",
                  {{Type::TouchBegan, outside}, {Type::TouchMoved, onClose}, {Type::TouchEnded, onClose}},
                  {}},
        CloseCase{"Cancel", {{Type::TouchBegan, onClose}, {Type::TouchCancelled, onClose}}, {}}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(AccessibleImageTest, AScriptThatClosesTheModuleInsideTheCloseReportFindsTheButtonReleased) {
    module->show(group, 1);
    // Runs inside the tap, while the module is still handling the release. The button must have
    // its normal look before the report goes out, because the script may dismiss the module from
    // within it.
    stage.delegate.duringReport = [this] {
        EXPECT_TRUE(normalClose()->isVisible());
        module->dismiss();
    };
    stage.harness.tap(onClose);
    EXPECT_EQ(stage.delegate.reports, Reports{"launch 55"});
    EXPECT_FALSE(module->isShown());
}

class AnimationImageTest : public ::testing::Test {
protected:
    // Null before the first show() and again after dismiss(), so it is looked up anew each time
    // and not stored.
    engine::Sprite* picture() const {
        return static_cast<engine::Sprite*>(module->getChildByTag(GameEventModuleSimpleAnimationImage::tagImage));
    }
    // Frames are compared by pointer, which works because the cache hands out the same object for
    // the same name.
    static engine::SpriteFrame* frame(const char* name) {
        return Qv::SpriteCacheCenter::getInstance()->getSpriteFrameWithName(name);
    }

    ModuleStage stage;
    GameEventModuleSimpleAnimationImage* module = stage.add(GameEventModuleSimpleAnimationImage::create());
};

TEST_F(AnimationImageTest, PlaysItsLoopsThenShowsTheDefaultFrameOrTheLastOne) {
    struct Loops {
        int animationId;
        const char* frameAfterwards;  // null: still playing
    };
    // Two frames of 0.1 s: a run of two loops lasts 0.4 s.
    for (const Loops& loops : {Loops{1, "animation_1_1.png"}, Loops{3, "animation_1_3.png"}, Loops{2, nullptr}}) {
        SCOPED_TRACE(loops.animationId);
        module->show(group, loops.animationId);
        ASSERT_NE(picture(), nullptr);
        EXPECT_EQ(picture()->getSpriteFrame(), frame("animation_1_1.png"));
        // After 0.15 s the second frame is up, since the first lasts 0.1 s. The next 0.3 s make
        // 0.45 s, just past the end of two loops at 0.4 s.
        stage.harness.advance(0.15);
        EXPECT_EQ(picture()->getSpriteFrame(), frame("animation_1_3.png"));
        stage.harness.advance(0.3);
        if (loops.frameAfterwards) {
            EXPECT_EQ(picture()->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(picture()->getSpriteFrame(), frame(loops.frameAfterwards));
        } else {
            // An endless animation must still have its one action after a time far longer than the
            // finite ones need.
            stage.harness.advance(5);
            EXPECT_EQ(picture()->getNumberOfRunningActions(), 1u);
        }
        // Takes the picture away so that the next definition starts from its first frame on a new
        // node.
        module->dismiss();
        EXPECT_EQ(picture(), nullptr);
    }
}

TEST_F(AnimationImageTest, ATouchOnThePictureStartsItsEventAndTheCloseButtonItsCancelEvent) {
    module->show(group, 1);
    ASSERT_TRUE(module->isShown());
    // This picture is 200 points high and ends at 240, far enough above the message window for the
    // button to hang directly under it.
    EXPECT_EQ(module->getChildByTag(GameEventModuleSimpleAnimationImage::tagClose)->getPositionY(), 440 - 200);
    stage.harness.tap({160, 300});
    stage.harness.tap(outside);
    // Falls within the 36 points below 240, so it hits the close button. The tap before it lies
    // outside both and adds no report, which leaves two for three taps.
    stage.harness.tap({160, 225});
    EXPECT_EQ(stage.delegate.reports, (Reports{"launch 41", "launch 42"}));
}

// Unlike a missing confirm question, a missing animation does not send "next", so the caller hears
// nothing from the module.
TEST_F(AnimationImageTest, AnAnimationNotFoundOrOfIdZeroShowsAndReportsNothing) {
    for (int animationId : {0, 77}) {
        module->show(group, animationId);
        EXPECT_FALSE(module->isShown());
        EXPECT_EQ(picture(), nullptr);
    }
    EXPECT_TRUE(stage.delegate.reports.empty());
}

}  // namespace
