/*
 * Drives the header bar with real touches: the harness sends them to the world centre of a child
 * found by tag, the bar turns them into requests, and a recording delegate keeps those as words to
 * compare. Tests begin with start(), which restarts the director with a new scene, so a header
 * from an earlier start() must not be used after the next one. The gold test goes through the
 * saved player and refresh() instead, and the layout test compares bounding boxes on both design
 * heights.
 */
#include "game/hud/StageHeader.h"

#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "game/app/StageHeaderDelegate.h"
#include "tests/game/hud/HudStage.h"

namespace {

using Qv::StageHeader;

// Keeps the requests in call order, so comparing the whole vector also catches a request sent
// twice or one sent by the wrong button.
struct RecordingHeaderDelegate : Qv::StageHeaderDelegate {
    void requestTxToTitle() override { requests.push_back("title"); }
    void requestWall() override { requests.push_back("wall"); }
    void requestInstruction() override { requests.push_back("instruction"); }
    void requestSave() override { requests.push_back("save"); }
    std::vector<std::string> requests;
};

class StageHeaderTest : public HudStage {
protected:
    // The default 640 × 960 frame gives the 320 × 480 design. The header holds only a raw pointer
    // to delegate_, which stays valid because the fixture's members are destroyed after TearDown
    // has dropped the harness.
    StageHeader* start(int frameWidth = 640, int frameHeight = 960) {
        startDesign(frameWidth, frameHeight);
        StageHeader* header = addResponding(StageHeader::create(), 3);
        header->delegate = &delegate_;
        return header;
    }
    engine::Vec2 buttonCentre(StageHeader* header, int tag) { return centreOf(header->getChildByTag(tag)); }
    // The child that carries the button's own tag is the released picture. It is hidden during a
    // press, so its visibility tells the two looks apart.
    bool releasedLookShown(StageHeader* header, int tag) { return header->getChildByTag(tag)->isVisible(); }

    RecordingHeaderDelegate delegate_;
};

TEST_F(StageHeaderTest, EachButtonSendsItsRequestWhenReleased) {
    StageHeader* header = start();
    const struct {
        int tag;
        const char* request;
    } cases[] = {{StageHeader::tagHome, "title"},
                 {StageHeader::tagWall, "wall"},
                 {StageHeader::tagInstruction, "instruction"},
                 {StageHeader::tagSave, "save"}};
    for (const auto& c : cases) {
        // Without this the requests of the earlier cases would still be in the vector and the
        // comparison with a single word would fail.
        delegate_.requests.clear();
        harness().tap(buttonCentre(header, c.tag));
        EXPECT_EQ(delegate_.requests, std::vector<std::string>{c.request}) << c.request;
        EXPECT_EQ(header->pressedTag, 0);
    }
}

TEST_F(StageHeaderTest, APressSlidOffTheButtonStillFires) {
    StageHeader* header = start();
    const engine::Vec2 save = buttonCentre(header, StageHeader::tagSave);
    harness().touch(engine::InputEvent::Type::TouchBegan, save);
    EXPECT_FALSE(releasedLookShown(header, StageHeader::tagSave));
    EXPECT_EQ(header->pressedTag, StageHeader::tagSave);

    // The middle of the 320 × 480 design is far below the 40-point bar. The request still goes out
    // because the button was settled when the touch began.
    harness().touch(engine::InputEvent::Type::TouchMoved, {160, 240});
    harness().touch(engine::InputEvent::Type::TouchEnded, {160, 240});
    EXPECT_TRUE(releasedLookShown(header, StageHeader::tagSave));
    EXPECT_EQ(delegate_.requests, std::vector<std::string>{"save"});
}

TEST_F(StageHeaderTest, ATouchBegunElsewhereOrCancelledRequestsNothing) {
    StageHeader* header = start();
    const engine::Vec2 save = buttonCentre(header, StageHeader::tagSave);
    // A touch that begins off the buttons arms none of them, so sliding onto the save button and
    // releasing there has no effect.
    harness().touch(engine::InputEvent::Type::TouchBegan, {160, 240});
    harness().touch(engine::InputEvent::Type::TouchMoved, save);
    harness().touch(engine::InputEvent::Type::TouchEnded, save);
    EXPECT_TRUE(delegate_.requests.empty());

    harness().touch(engine::InputEvent::Type::TouchBegan, buttonCentre(header, StageHeader::tagWall));
    EXPECT_FALSE(releasedLookShown(header, StageHeader::tagWall));
    // The cancel comes while the finger is still on the button, so it is the kind of event and not
    // the place that stops the request.
    harness().touch(engine::InputEvent::Type::TouchCancelled, buttonCentre(header, StageHeader::tagWall));
    EXPECT_TRUE(releasedLookShown(header, StageHeader::tagWall));
    EXPECT_EQ(header->pressedTag, 0);
    EXPECT_TRUE(delegate_.requests.empty());
}

TEST_F(StageHeaderTest, GoldLabelShowsTheSavedGold) {
    StageHeader* header = start();
    auto* label = static_cast<engine::Label*>(header->getChildByTag(StageHeader::tagLabel));
    EXPECT_EQ(label->getString(), "0 G");
    // The negative amount must appear with its sign and not be cut to 0, so -10 reads "-10 G".
    for (int gold : {1250, -10}) {
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        player.gold = gold;
        Qv::ModelPlayer::save(player);
        header->refresh();
        EXPECT_EQ(label->getString(), std::to_string(gold) + " G");
    }
}

TEST_F(StageHeaderTest, StripHangsBelowTheIconStripOnTallDesigns) {
    const struct {
        int frameHeight;
        // On the 480 design the strip touches the upper edge. On the 568 design 64 points stay
        // free above it, which puts its top at 504.
        float top;
    } cases[] = {{960, 480}, {1136, 568 - 64}};
    for (const auto& c : cases) {
        StageHeader* header = start(640, c.frameHeight);
        const engine::Rect strip = header->getChildByTag(StageHeader::tagBg)->getBoundingBox();
        EXPECT_FLOAT_EQ(strip.getMaxY(), c.top) << c.frameHeight;
        EXPECT_FLOAT_EQ(header->getContentHeight(), 40);
        // The save button sits 4 points inside the strip's top right corner, the others to its
        // left, the label left of them all.
        const engine::Rect save = header->getChildByTag(StageHeader::tagSave)->getBoundingBox();
        EXPECT_FLOAT_EQ(save.getMaxX(), strip.getMaxX() - 4);
        EXPECT_FLOAT_EQ(save.getMaxY(), c.top - 4);
        const engine::Rect instruction =
            header->getChildByTag(StageHeader::tagInstruction)->getBoundingBox();
        const engine::Rect label = header->getChildByTag(StageHeader::tagLabel)->getBoundingBox();
        EXPECT_FLOAT_EQ(label.getMaxX(), instruction.getMinX() - 8);
    }
}

}  // namespace
