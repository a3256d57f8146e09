/*
 * Drives the message window through its pages and checks text, layout, timing, sound and reports.
 * A call to show or showCustomeLines lays out the labels of one page, the harness clock then
 * reveals them one after another, and a tap either completes the page or, once it is complete,
 * turns it or reports "next". The tests watch this through charLabels, isPlaying and the prompt
 * arrow, and read the clicks from the recording audio engine. The window stays open after its
 * report until dismiss is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModuleStage.h"
#include "tests/support/LogCapture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "game/modules/GameEventModuleMessage.h"

using Qv::GameEventModuleMessage;
using namespace moduletest;

namespace {

// The group whose messages come from message_90.plist; the tests use its numbers 1 to 4, and 77 as
// one it lacks.
constexpr int group = 90;

class MessageModuleTest : public ::testing::Test {
protected:
    engine::Node* prompt() const { return message->getChildByTag(GameEventModuleMessage::tagPrompt); }
    // The text of the page on screen, character by character.
    std::string pageText() const {
        std::string text;
        for (const engine::Label* label : message->charLabels) text += label->getString();
        return text;
    }
    size_t revealedCount() const {
        // All labels of a page exist from the start, so a revealed one is told by its full
        // opacity, not by its presence in charLabels.
        return std::count_if(message->charLabels.begin(), message->charLabels.end(),
                             [](const engine::Label* label) { return label->getOpacity() == 255; });
    }
    long clicks() const {
        // The cast to a reference throws std::bad_cast if another audio engine is installed, so a
        // wrong setup fails the test instead of counting 0.
        const auto& calls = dynamic_cast<engine::RecordingAudioEngine&>(engine::AudioEngine::getInstance()).getCalls();
        return std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            // Compares the start of the call, so text recorded after the gain does not matter.
            return call.starts_with(std::string("playEffect ") + GameEventModuleMessage::soundFile + " loop=0 pitch=1 pan=0 gain=1");
        });
    }
    // The point lies far above the box, whose top is at y 146: a tap need not hit the window to
    // count.
    void tap() { stage.harness.tap({300, 400}); }
    // Long enough for the pages used here: the 24th character of the longest page in group 90 is
    // due after 23 × 0.05 = 1.15 s.
    void revealAll() { stage.harness.advance(3); }

    ModuleStage stage;
    // Declared after stage, because its initialiser already uses the stage's scene and delegate.
    GameEventModuleMessage* message = stage.add(GameEventModuleMessage::create());
};

// One page of a message: its text, whether it completes without a tap, and whether the arrow
// then announces another page.
struct Page {
    std::string text;
    bool completesByItself;
    bool arrow;
};

struct PagingCase {
    const char* name;
    int messageId;
    std::vector<Page> pages;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const PagingCase& paging, std::ostream* out) { *out << paging.name; }

class MessagePagingTest : public MessageModuleTest, public ::testing::WithParamInterface<PagingCase> {};

// Walks through the expected pages in order. A page that completes by itself needs one tap, which
// turns it; another needs two, the first to complete it and the second to turn it. The report may
// come only with the tap that leaves the last page.
TEST_P(MessagePagingTest, PagesThroughTheMessageAndReportsAfterTheLastPage) {
    const PagingCase& paging = GetParam();
    message->show(group, paging.messageId);
    EXPECT_TRUE(message->isShown());
    for (size_t i = 0; i < paging.pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const Page& page = paging.pages[i];
        revealAll();
        EXPECT_EQ(pageText(), page.text);
        EXPECT_EQ(message->isPlaying, !page.completesByItself);
        // While isPlaying is set, a tap completes the page and must not turn it.
        if (!page.completesByItself) tap();
        EXPECT_FALSE(message->isPlaying);
        EXPECT_EQ(revealedCount(), message->charLabels.size());
        EXPECT_EQ(prompt()->isVisible(), page.arrow);
        EXPECT_TRUE(stage.delegate.reports.empty());
        tap();
    }
    EXPECT_EQ(stage.delegate.reports, std::vector<std::string>{"next"});
    EXPECT_TRUE(message->isShown()) << "the script closes the window, not the window itself";
    tap();
    EXPECT_EQ(stage.delegate.reports.size(), 2u) << "each further tap reports again";
}

// A page holds three lines, and its text is their characters joined without separators. Four lines
// therefore make two pages, and exactly three make one without an arrow. A page completes by
// itself only if its last line has characters: with no lines at all, or with an empty third line,
// isPlaying stays set until a tap.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessagePagingTest,
    ::testing::Values(
        PagingCase{"FourLines", 1,
                   {{"塔的第一层很安静。墙上挂着旧画。远处传来脚步声。", true, true}, {"是谁在那里？", true, false}}},
        PagingCase{"ThreeLines", 2, {{"门开了。风吹进来。灯灭了。", true, false}}},
        PagingCase{"NoLines", 3, {{"", false, false}}},
        PagingCase{"EmptyLastLineOfAPage", 4, {{"第一行。第二行。", false, true}, {"第四行。", true, false}}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST_F(MessageModuleTest, CharactersSitOnTheTwentyPointGridFromTheBoxCorner) {
    message->show(group, 1);
    revealAll();
    // The box is 300 × 96 points with its bottom at y 50, centred: its top left corner is
    // (10, 146), and the first cell starts 10 points in from both edges.
    ASSERT_EQ(message->charLabels.size(), 24u);
    EXPECT_EQ(message->charLabels[0]->getPosition(), engine::Vec2(20, 136));
    EXPECT_EQ(message->charLabels[1]->getPosition(), engine::Vec2(40, 136));
    EXPECT_EQ(message->charLabels[8]->getPosition(), engine::Vec2(180, 136));
    EXPECT_EQ(message->charLabels[9]->getPosition(), engine::Vec2(20, 116)) << "first character of line 2";
    EXPECT_EQ(message->charLabels[16]->getPosition(), engine::Vec2(20, 96)) << "first character of line 3";
    EXPECT_EQ(message->charLabels[0]->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(prompt()->getPosition(), engine::Vec2(302, 60));

    // The page is already complete, so this single tap turns it.
    tap();
    ASSERT_EQ(message->charLabels.size(), 6u);
    EXPECT_EQ(message->charLabels[0]->getPosition(), engine::Vec2(20, 136)) << "line 4 starts on the first row";
}

TEST_F(MessageModuleTest, RevealsOneCharacterEveryFiftiethOfASecondAcrossThePageWithAClickEach) {
    message->show(group, 1);
    std::vector<int> revealFrames;
    for (int frame = 1; frame <= 120; ++frame) {
        stage.harness.step();
        // Notes the current frame for each label that became visible in this step. Two labels
        // revealed together would both get the same frame and fail the comparison below.
        for (size_t i = revealFrames.size(); i < revealedCount(); ++i) revealFrames.push_back(frame);
    }
    ASSERT_EQ(revealFrames.size(), 24u);
    // Character k appears k × 0.05 s after show, that is at frame 3k of 1/60 s (the first one
    // at the first frame), also across the line break between characters 8 and 9.
    for (int k = 0; k < 24; ++k) EXPECT_EQ(revealFrames[k], std::max(1, 3 * k)) << "character " << k;
    EXPECT_EQ(clicks(), 24);
}

TEST_F(MessageModuleTest, ATapWhileRevealingShowsThePageAtOnceWithoutTheSkippedClicks) {
    message->show(group, 1);
    // 0.2 s are 12 frames: characters 0 to 3 are out by then and character 4 is just due, so the
    // checks ask only for some clicks but fewer than 24.
    stage.harness.advance(0.2);
    const long clicksBefore = clicks();
    ASSERT_GT(clicksBefore, 0);
    ASSERT_LT(static_cast<size_t>(clicksBefore), message->charLabels.size());

    stage.harness.touch(engine::InputEvent::Type::TouchBegan, {300, 400});
    EXPECT_EQ(revealedCount(), message->charLabels.size());
    EXPECT_FALSE(message->isPlaying);
    EXPECT_TRUE(prompt()->isVisible()) << "a fourth line follows";
    stage.harness.touch(engine::InputEvent::Type::TouchEnded, {300, 400});
    revealAll();
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_TRUE(stage.delegate.reports.empty());
}

TEST_F(MessageModuleTest, ACustomMessageIsOnePageOfTheGivenLines) {
    message->showCustomeLines({engine::Value("已存档。")});
    EXPECT_TRUE(message->isShown());
    revealAll();
    EXPECT_EQ(pageText(), "已存档。");
    EXPECT_FALSE(message->isPlaying);
    EXPECT_FALSE(prompt()->isVisible());
    tap();
    EXPECT_EQ(stage.delegate.reports, std::vector<std::string>{"next"});
}

TEST_F(MessageModuleTest, AMissingMessageReportsAtOnceLaysOutNothingAndNamesFileGroupAndNumber) {
    struct Missing {
        int group;
        int messageId;
        const char* file;
    };
    // Tries a number that group 90 lacks and then another group, 91. The delegate is shared by
    // both rounds, so its reports are cleared in each.
    for (const Missing& missing : {Missing{group, 77, "message_90.plist"}, Missing{91, 1, "message_91.plist"}}) {
        SCOPED_TRACE(missing.file);
        testsupport::LogCapture warnings;
        stage.delegate.reports.clear();
        message->show(missing.group, missing.messageId);
        EXPECT_EQ(stage.delegate.reports, std::vector<std::string>{"next"});
        EXPECT_TRUE(message->charLabels.empty());
        EXPECT_EQ(warnings.matching({missing.file, "group " + std::to_string(missing.group),
                                     "message " + std::to_string(missing.messageId)}).size(),
                  1u);
    }
}

TEST_F(MessageModuleTest, AReportThatClosesTheWindowInsideShowLeavesItClosed) {
    // The missing message makes show report before it returns, so dismiss runs in the middle of
    // show. Whatever show does after the report must not open the window again.
    stage.delegate.duringReport = [this] { message->dismiss(); };
    message->show(group, 77);
    EXPECT_FALSE(message->isShown());
}

TEST_F(MessageModuleTest, DismissRemovesTheCharactersAndHidesTheWindow) {
    message->show(group, 1);
    stage.harness.advance(0.1);
    const size_t childrenWithPage = message->getChildrenCount();
    message->dismiss();
    EXPECT_FALSE(message->isShown());
    EXPECT_FALSE(message->isPlaying);
    EXPECT_TRUE(message->charLabels.empty());
    // After 0.1 s few of the 24 characters are visible, yet all 24 labels are children already and
    // have to go. The window's other children stay for the next show.
    EXPECT_EQ(message->getChildrenCount(), childrenWithPage - 24);
    // Time passing after dismiss must not bring a late report from the interrupted page.
    revealAll();
    EXPECT_TRUE(stage.delegate.reports.empty());
}

}  // namespace

// A line far longer than the screen is laid out up to the screen's right edge: the player sees
// the same letters, the page completes after the last of them, and the cost follows the screen.
TEST_F(MessageModuleTest, ALineLongerThanTheScreenIsLaidOutUpToItsEdgeAndCompletes) {
    std::string line;
    for (int i = 0; i < 20000; ++i) line += "啊";
    message->showCustomeLines({engine::Value(line), engine::Value("第二行。")});
    const float right = engine::Director::getInstance().getVisibleSize().width;
    ASSERT_FALSE(message->charLabels.empty());
    EXPECT_LT(message->charLabels.size(), 40u);
    // The second line has 4 characters, so the label at size - 5 ends the first line. With cells
    // from x 20 in steps of 20 on a 320-point screen, it is the 15th, at x 300: 300 < 320, and 300
    // + 20 reaches the edge.
    const engine::Label* lastOfFirstLine = message->charLabels[message->charLabels.size() - 5];
    EXPECT_LT(lastOfFirstLine->getPositionX(), right);
    EXPECT_GE(lastOfFirstLine->getPositionX() + 20, right) << "the letters reach the edge";
    revealAll();
    EXPECT_EQ(revealedCount(), message->charLabels.size());
    EXPECT_FALSE(message->isPlaying);
    tap();
    EXPECT_EQ(stage.delegate.reports, std::vector<std::string>{"next"});
}
