/*
 * Checks the press, slide and release rules of the close button with the same tests for two puzzle
 * types. Each test starts with the puzzle open, sends touches through the harness and reads the
 * button's look and the delegate's reports. The look changes on the press, while the cancel event
 * waits for the release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleStage.h"
#include "game/modules/GameEventModuleGimicCodeBreak.h"
#include "game/modules/GameEventModuleGimicInteractiveButtons.h"

using namespace puzzletest;
using Type = engine::InputEvent::Type;

namespace {

// Both puzzles open definition 1 of group 90; the cancel events are 900 and 950.
template <class Puzzle>
class PuzzleCloseButtonTest : public PuzzleStage<Puzzle> {
protected:
    void SetUp() override { this->puzzle->show(this->group, 1); }
    // The number comes from the loaded definition, so one expectation serves both puzzles, as
    // "launch 900" or "launch 950".
    std::string cancelReport() const { return "launch " + std::to_string(this->puzzle->def.cancelEventId); }
    bool normalLookShown() const { return this->puzzle->getChildByTag(Puzzle::tagClose)->isVisible(); }
};

using Puzzles = ::testing::Types<Qv::GameEventModuleGimicCodeBreak, Qv::GameEventModuleGimicInteractiveButtons>;
// Every test below runs once per puzzle type, with TypeParam naming the type.
TYPED_TEST_SUITE(PuzzleCloseButtonTest, Puzzles);

TYPED_TEST(PuzzleCloseButtonTest, APressReleasedOnTheButtonReportsTheCancelEventOnce) {
    EXPECT_NE(this->puzzle->def.cancelEventId, 0);
    this->harness.touch(Type::TouchBegan, this->onClose);
    EXPECT_FALSE(this->normalLookShown());
    EXPECT_TRUE(this->puzzle->getChildByTag(TypeParam::tagCloseOn)->isVisible());
    EXPECT_TRUE(this->delegate.reports.empty());
    this->harness.touch(Type::TouchEnded, this->onClose);
    EXPECT_TRUE(this->normalLookShown());
    EXPECT_EQ(this->delegate.reports, Reports{this->cancelReport()});
}

TYPED_TEST(PuzzleCloseButtonTest, OnlyATouchThatBeganAndEndedOnTheButtonCloses) {
    struct Gesture {
        const char* name;
        engine::Vec2 began;
        engine::Vec2 ended;
        Type end;
    };
    // The gestures share one open puzzle, so each must leave the button at rest for the next. The
    // cancelled one stands last because the stray release after the loop has to follow it.
    for (const Gesture& gesture : {
             Gesture{"slides off", this->onClose, this->outside, Type::TouchEnded},
             Gesture{"ends on it", this->outside, this->onClose, Type::TouchEnded},
             Gesture{"is cancelled", this->onClose, this->onClose, Type::TouchCancelled},
         }) {
        SCOPED_TRACE(gesture.name);
        this->harness.touch(Type::TouchBegan, gesture.began);
        this->harness.touch(Type::TouchMoved, gesture.ended);
        this->harness.touch(gesture.end, gesture.ended);
        EXPECT_TRUE(this->normalLookShown());
        EXPECT_TRUE(this->delegate.reports.empty());
    }
    // A cancelled press is over: a later release on the button does not close either.
    this->harness.touch(Type::TouchEnded, this->onClose);
    EXPECT_TRUE(this->delegate.reports.empty());
}

}  // namespace
