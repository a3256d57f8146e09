// Block 12's answers to an item in each phase of the fight, run through the real executor
// against recording receivers: which ending each one reaches, how the phase moves, and the
// events that floor four launches back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/persistence/ModelPlayer.h"
#include "game/script/GameBlock12.h"
#include "tests/game/script/ScriptFixture.h"

namespace {

// Drives block 12 by item or by event and plays the queued steps out, so a test can read the
// recorded calls and the phase left behind. The phase carries over from one call to the next,
// which lets a test chain items and events.
class Block12Test : public ScriptFixture {
protected:
    Qv::GameBlock12& block12() { return static_cast<Qv::GameBlock12&>(*block(12)); }

    void playToEnd() {
        // The cap ends the loop after 1000 resumes if a script keeps queueing steps, instead of
        // hanging the run.
        for (int step = 0; step < 1000 && !steps().empty(); ++step) resume();
    }
    // Taps an item in the item bar and answers the question with yes (event 1) or no (2).
    void useItem(int item, bool yes = true) {
        // Cleared once, before the question, so calls_ holds the calls of both question and
        // answer. The question's steps must be played out before the answer is launched.
        calls_.clear();
        block12().launchWithItemId(item);
        playToEnd();
        block12().launch(yes ? 1 : 2);
        playToEnd();
    }
    void launch(int eventId) {
        calls_.clear();
        block12().launch(eventId);
        playToEnd();
    }
    bool called(const std::string& call) const { return std::find(calls_.begin(), calls_.end(), call) != calls_.end(); }
    // The calls that end the scene on the stage: an achievement, a game over, the credits.
    std::vector<std::string> endings() const {
        std::vector<std::string> found;
        // Achievements and credits carry arguments, so they are matched by prefix; the game over
        // has none and is matched whole. The calls keep their order, so an achievement has to come
        // before the screen that follows it.
        for (const std::string& call : calls_)
            if (call.rfind("achieve ", 0) == 0 || call == "enterGameOver" || call.rfind("enterCredit", 0) == 0)
                found.push_back(call);
        return found;
    }
    static void giveItem(long item) {
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        Qv::ModelPlayer::addItem(player, item);
    }
};

}  // namespace

TEST_F(Block12Test, EveryItemReachesItsEndingInItsPhase) {
    // The outcome hangs on the phase as well as the item: 41 ends alike in phases 0 and 1, while
    // 46 gives bad_end_8 in phase 0 and bad_end_1 in phase 1. The phase 0 row for 46 also shows
    // that holding item 28 does not prevent that ending.
    const struct {
        int phase;
        int item;
        bool holdsItem28;
        std::vector<std::string> endings;
    } rows[] = {
        {0, 5, false, {"achieve end_2 100", "enterCredit 3"}},
        {1, 6, false, {"achieve end_3 100", "enterCredit 3"}},
        {0, 26, false, {"achieve bad_end_2 100", "enterGameOver"}},
        {1, 31, false, {"achieve bad_end_4 100", "enterGameOver"}},
        {0, 36, false, {"achieve bad_end_5 100", "enterGameOver"}},
        {1, 38, false, {"achieve bad_end_6 100", "enterGameOver"}},
        {0, 41, false, {"achieve bad_end_7 100", "enterGameOver"}},
        {1, 41, false, {"achieve bad_end_7 100", "enterGameOver"}},
        {1, 42, false, {"achieve bad_end_9 100", "enterGameOver"}},
        {0, 46, true, {"achieve bad_end_8 100", "enterGameOver"}},
        {1, 46, false, {"achieve bad_end_1 100", "enterGameOver"}},
        {0, 48, false, {"enterGameOver"}},
        {1, 7, false, {"enterGameOver"}},
        {3, 44, false, {"enterCredit 1"}},
        {3, 33, false, {"achieve bad_end_10 100", "enterGameOver"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "item " << row.item << " in phase " << row.phase);
        if (row.holdsItem28) giveItem(28);
        // Set anew for each row, because the item used before may have moved the phase.
        block12().phase = row.phase;
        useItem(row.item);
        EXPECT_EQ(endings(), row.endings);
        // Item 28 must not leak into the next row: the row after the one that holds it uses 46
        // without it and expects bad_end_1.
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        Qv::ModelPlayer::removeItem(player, 28);
    }
}

TEST_F(Block12Test, AnItemWithoutAnOutcomeEndsAfterMessage100) {
    block12().phase = Qv::GameBlock12::phaseBoss;
    useItem(7);
    EXPECT_TRUE(called("showResponderModule 2 100"));
    EXPECT_TRUE(called("changeObjectZOrderWithObjectId 0 500"));
    EXPECT_TRUE(called("runSpecificEffect 5 0"));
    // The game over comes alone, with no achievement before it.
    EXPECT_EQ(endings(), std::vector<std::string>{"enterGameOver"});
}

TEST_F(Block12Test, TheWandInTheFlashFacesTheBossAndNoLeavesEverythingAsItWas) {
    // The phase is not set here: the block is expected to start in phaseFlash, and answering no
    // must keep both phase and item for the second try.
    useItem(42, false);
    EXPECT_EQ(block12().phase, Qv::GameBlock12::phaseFlash);
    EXPECT_TRUE(endings().empty());
    EXPECT_FALSE(called("removeItem 42"));

    useItem(42);
    EXPECT_EQ(block12().phase, Qv::GameBlock12::phaseBoss);
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 27 6"));
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 31 7"));
    EXPECT_TRUE(endings().empty());
    EXPECT_EQ(calls_.back(), "assignResponder 1");
}

TEST_F(Block12Test, TheRopeWithTheScaleStartsTheFightInsteadOfEndingIt) {
    // Given before the tap, since holding it is what changes the outcome of item 46. Both items
    // are used up, though only 46 is tapped.
    giveItem(28);
    block12().phase = Qv::GameBlock12::phaseBoss;
    useItem(46);
    EXPECT_TRUE(endings().empty());
    EXPECT_TRUE(called("removeItem 46"));
    EXPECT_TRUE(called("removeItem 28"));
    EXPECT_TRUE(called("runSpecificEffect 9 0"));
    EXPECT_TRUE(called("runSpecificEffect 24 0"));
}

TEST_F(Block12Test, AfterTheBossTheWhistleSavesKodoraAndAnyOtherItemOnlyTurnsHim) {
    block12().phase = Qv::GameBlock12::phaseKodora;
    useItem(33);
    EXPECT_TRUE(called("runSpecificEffect 19 0"));
    // The touches stay withheld here; event 14 is what hands them back.
    EXPECT_FALSE(called("assignResponder 1"));
    EXPECT_EQ(block12().phase, Qv::GameBlock12::phaseKodora);

    useItem(45);
    EXPECT_TRUE(called("runSpecificEffect 18 0"));
    EXPECT_EQ(block12().phase, Qv::GameBlock12::phaseFalling);
    launch(14);  // Kodora's spin ends after he was saved: nothing but the touches back
    EXPECT_EQ(calls_, std::vector<std::string>{"assignResponder 1"});
    launch(15);
    EXPECT_EQ(endings(), std::vector<std::string>{"enterCredit 2"});
    EXPECT_TRUE(called("removeItem 44"));
}

TEST_F(Block12Test, KodoraTurnedAloneLeavesTheHeroFalling) {
    block12().phase = Qv::GameBlock12::phaseKodora;
    // With the phase still phaseKodora, event 14 plays the fall; in the test above the phase had
    // already moved on, and the same event only returned the touches.
    launch(14);
    EXPECT_TRUE(called("removeObjectWithObjectId 9"));
    EXPECT_TRUE(called("runSpecificEffect 20 0"));
    EXPECT_EQ(block12().phase, Qv::GameBlock12::phaseFalling);
    EXPECT_EQ(calls_.back(), "assignResponder 1");
}

TEST_F(Block12Test, TheBeatenBossDiscardsThePendingStepsAndRunsTheClearSceneFromItsStart) {
    block12();
    // Two waits with the position past the first imitate a script interrupted halfway. Event 12
    // has to drop them and reset the position, or the clear scene would not begin at its own first
    // step.
    Qv::GameBlockAbstract::pushWait(3);
    Qv::GameBlockAbstract::pushWait(3);
    Qv::GameBlockAbstract::currentSequence = 1;
    calls_.clear();
    block12().launch(12);
    // Stops the test here when nothing was called, as front() needs a non-empty list.
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_.front(), "runSpecificEffect 25 0");
    EXPECT_EQ(cursor(), 1);  // the clear scene's own wait, not the discarded steps
    // Checked before the scene is played out: the phase changes at the launch, not at the scene's
    // end.
    EXPECT_EQ(block12().phase, Qv::GameBlock12::phaseKodora);
    playToEnd();
    EXPECT_TRUE(called("achieve clear_5 100"));
    EXPECT_TRUE(called("runSpecificEffect 15 0"));
}
