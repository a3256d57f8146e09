/*
 * Checks two instruction views by touching fixed screen points: a module that can be shown again
 * after it closes, and an overlay that leaves its parent when it closes. The module reports an
 * event to the stage's recording delegate, the overlay calls a delegate of its own. Both fixtures
 * set up the stage first, then the view, and read the state through shownPage, which pairs the
 * visible page with the visible marker.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleStage.h"
#include "engine/core/RefPtr.h"
#include "game/hud/Instruction.h"
#include "game/modules/GameEventModuleInstruction.h"

using Qv::GameEventModuleInstruction;
using Qv::Instruction;
using Type = engine::InputEvent::Type;
using namespace moduletest;

namespace {

using Reports = std::vector<std::string>;
// The page pictures are 260 × 300 points standing at (160, 110); the close button 64 × 24
// points has its bottom right corner at (292, 80).
constexpr engine::Vec2 onPage{160, 300};
// The centre of the button: 292 - 64 / 2 = 260 and 80 + 24 / 2 = 92.
constexpr engine::Vec2 onClose{260, 92};
// Left of the pages, whose edge is at x 160 - 260 / 2 = 30, so a tap here must not turn them.
constexpr engine::Vec2 onPanelOnly{20, 100};

// The page and marker shown, as tags, or 0 when none or several are.
template <class Layer>
std::pair<int, int> shownPage(const engine::Node* pages, const engine::Node* markers) {
    auto only = [](const engine::Node* parent, int startFrom) {
        int shown = 0;
        for (int page = 1; page <= Layer::maxPage; ++page) {
            const engine::Node* node = parent->getChildByTag(startFrom + page);
            // The first visible node gives its page number. A second turns the result into -1,
            // which further ones keep, so no expected pair can match by accident.
            if (node && node->isVisible()) shown = shown ? -1 : page;
        }
        return shown;
    };
    return {only(pages, Layer::tagPageStartFrom), only(markers, Layer::tagNavigatorStartFrom)};
}

class InstructionModuleTest : public ::testing::Test {
protected:
    // Pages and markers are both direct children of the module, hence the same parent twice; in
    // the overlay the pages hang under the menu node.
    std::pair<int, int> shown() const { return shownPage<GameEventModuleInstruction>(module, module); }
    const engine::Node* close() const { return module->getChildByTag(GameEventModuleInstruction::tagClose); }

    ModuleStage stage;
    // Must stay declared after stage: members are initialised in declaration order, and add()
    // needs the finished scene and delegate.
    GameEventModuleInstruction* module = stage.add(GameEventModuleInstruction::create());
};

TEST_F(InstructionModuleTest, TapsTurnThePagesAndTheLastOneClosesOnce) {
    module->show(0, 0);
    EXPECT_EQ(shown(), std::make_pair(1, 1));
    stage.harness.tap(onPanelOnly);
    EXPECT_EQ(shown(), std::make_pair(1, 1));
    stage.harness.tap(onPage);
    EXPECT_EQ(shown(), std::make_pair(2, 2));
    EXPECT_TRUE(stage.delegate.reports.empty());
    stage.harness.tap(onPage);
    EXPECT_EQ(stage.delegate.reports, Reports{"launch 10000"});
    EXPECT_FALSE(module->isShown());

    // Showing again has to start from page 1, although the module was closed on page 2.
    module->show(0, 0);
    EXPECT_EQ(shown(), std::make_pair(1, 1));
    EXPECT_EQ(module->currentPage, 1u);
}

TEST_F(InstructionModuleTest, TheCloseButtonReportsAsSoonAsItIsTouched) {
    module->show(0, 0);
    stage.harness.touch(Type::TouchBegan, onClose);
    EXPECT_EQ(stage.delegate.reports, Reports{"launch 10000"});
    EXPECT_FALSE(close()->isVisible());
    EXPECT_TRUE(module->closePressed);
    // Lifting the finger brings the button back but must not report a second time.
    stage.harness.touch(Type::TouchEnded, onClose);
    EXPECT_TRUE(close()->isVisible());
    EXPECT_FALSE(module->isShown());
    EXPECT_EQ(stage.delegate.reports.size(), 1u);
}

TEST_F(InstructionModuleTest, ShowPutsBackACloseButtonWhosePressNeverEnded) {
    module->show(0, 0);
    stage.harness.touch(Type::TouchBegan, onClose);
    module->dismiss();  // the closing event, before the finger is lifted
    // No TouchEnded has arrived, so show itself has to reset both the button's visibility and
    // closePressed.
    module->show(0, 0);
    EXPECT_TRUE(close()->isVisible());
    EXPECT_FALSE(module->closePressed);
}

// The title: records how often the overlay said it closed.
class RecordingTitle : public Qv::InstructionDelegate {
public:
    void instructionDismissed() override { ++dismissals; }
    int dismissals = 0;
};

class InstructionLayerTest : public ::testing::Test {
protected:
    InstructionLayerTest() : overlay(Instruction::create()) { stage.scene->addChild(overlay.get(), 1000); }
    std::pair<int, int> shown() const {
        return shownPage<Instruction>(overlay->getChildByTag(Instruction::tagMenu), overlay.get());
    }

    ModuleStage stage;
    RecordingTitle title;
    // Holds a reference of its own, so that getParent() can still be read after the overlay has
    // left the scene.
    engine::RefPtr<Instruction> overlay;
};

TEST_F(InstructionLayerTest, TheFirstTapTurnsThePageAndTheSecondClosesTheOverlayOnce) {
    overlay->delegate = &title;
    EXPECT_EQ(shown(), std::make_pair(1, 1));
    stage.harness.tap(onPage);
    EXPECT_EQ(shown(), std::make_pair(2, 2));
    EXPECT_EQ(title.dismissals, 0);
    stage.harness.tap(onPage);
    EXPECT_EQ(title.dismissals, 1);
    EXPECT_EQ(overlay->getParent(), nullptr);
    // The overlay is detached by now, so a tap at the same point must not reach the title again.
    stage.harness.tap(onPage);
    EXPECT_EQ(title.dismissals, 1);
}

TEST_F(InstructionLayerTest, TheCloseButtonClosesFromAnyPageWithOrWithoutDelegate) {
    overlay->delegate = &title;
    stage.harness.tap(onClose);
    EXPECT_EQ(title.dismissals, 1);
    EXPECT_EQ(overlay->getParent(), nullptr);

    // This one gets no delegate and is closed from page 2. The title's count stays at 1, from the
    // first overlay.
    engine::RefPtr<Instruction> second(Instruction::create());
    stage.scene->addChild(second.get(), 1000);
    stage.harness.tap(onPage);
    stage.harness.tap(onClose);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(title.dismissals, 1);
}

}  // namespace
