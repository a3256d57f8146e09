// The scripts of floor three's blocks 6 to 10 chosen by the story flags, the selected item, the
// statue curse and the frames the floor shows, run through the real executor and flag store
// against recording receivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script/GameBlock10.h"
#include "game/script/GameBlock6.h"
#include "game/script/GameBlock7.h"
#include "game/script/GameBlock8.h"
#include "game/script/GameBlock9.h"
#include "tests/game/script/StoryScript.h"

namespace {

using Flags = std::vector<unsigned int>;
using Messages = std::vector<int>;

// Runs one block's scripts by number. The curse is a static of block 6 that other blocks read too,
// so it is cleared on both sides of a test; otherwise one test's curse would close the stairs of
// the next. The base class depends on the template arguments, so its members are reached through
// this.
template <class Block, unsigned int id>
class BlockTest : public StoryScript<Block> {
protected:
    BlockTest() : StoryScript<Block>(id) {}
    void SetUp() override {
        StoryScript<Block>::SetUp();
        Qv::GameBlock6::cursed = false;
    }
    void TearDown() override {
        Qv::GameBlock6::cursed = false;
        StoryScript<Block>::TearDown();
    }
    // Matches the whole recorded call, progress included: "floor3_statue" is looked up as "achieve
    // floor3_statue 100", so a partial achievement does not count.
    bool achieved(const std::string& name) const { return this->called("achieve " + name + " 100"); }
    void select(int item) { this->itemBar_.selectedItemId = item; }
};

// TEST_F needs a plain class name, so each block gets one here, pairing its class with its number.
class Block6Test : public BlockTest<Qv::GameBlock6, 6> {};
class Block7Test : public BlockTest<Qv::GameBlock7, 7> {};
class Block8Test : public BlockTest<Qv::GameBlock8, 8> {};
class Block9Test : public BlockTest<Qv::GameBlock9, 9> {};
class Block10Test : public BlockTest<Qv::GameBlock10, 10> {};

}  // namespace

// The statue's answer depends on three things: the flags of block 6, the static curse and the
// selected item. Flag 8 records that the curse was cast and flag 9 that it was lifted. The static
// stays true after lifting, so the curse is active only while it is true and flag 9 is unset.
TEST_F(Block6Test, TheStatueCastsItsCurseWithTheKeyAndTheAmuletLiftsIt) {
    struct Row {
        const char* name;
        Flags flags;
        bool cursedBefore;
        int selected;
        Messages shown;
        bool cursedAfter;
        const char* achievement;
    } rows[] = {
        {"the key casts the curse", {}, false, 26, {25}, true, nullptr},
        {"nothing selected", {}, false, -1, {17}, false, nullptr},
        {"cursed, the amulet", {8}, true, 47, {27}, true, "floor3_statue"},
        {"cursed, no amulet", {8}, true, -1, {26}, true, nullptr},
        {"after a restart the curse is found again", {8}, false, -1, {29}, true, "floor3_statue_reset"},
        {"lifted", {8, 9}, true, 47, {28}, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOver();
        setFlags(row.flags);
        // Flag 8 with the static still false stands for a restart: the flag was saved, the static
        // was not. The script then shows 29 and sets the static again.
        Qv::GameBlock6::cursed = row.cursedBefore;
        select(row.selected);
        play(57);
        EXPECT_EQ(messages(), row.shown);
        EXPECT_EQ(Qv::GameBlock6::cursed, row.cursedAfter);
        // A null name means that the row makes no claim about achievements.
        if (row.achievement) {
            EXPECT_TRUE(achieved(row.achievement));
        }
        EXPECT_EQ(lastResponder(), "assignResponder 5");
    }
    EXPECT_TRUE(flagged(9));
    // Casts the curse once more from an empty save, to see the script itself set flag 8 rather
    // than the table.
    startOver();
    select(26);
    play(57);
    EXPECT_TRUE(flagged(8));
    EXPECT_FALSE(called("removeItem 26"));  // the key stays with the hero
}

// The stairs are shut only by an active curse. Without a curse they open; with the curse and flag
// 8 they stay shut; adding flag 9 opens them although the static is still true.
TEST_F(Block6Test, TheStairsOfFloorThreeDoNothingWhileTheCurseLasts) {
    struct Row {
        bool cursed;
        Flags flags;
        bool open;
    } rows[] = {{false, {}, true}, {true, {8}, false}, {true, {8, 9}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cursed ? (row.open ? "lifted" : "cursed") : "never cursed");
        startOver();
        setFlags(row.flags);
        Qv::GameBlock6::cursed = row.cursed;
        play(1);
        EXPECT_EQ(called("changeFloor 2"), row.open);
        // The open branch assigns no responder at all, since changing the floor ends the script.
        // The shut one must hand control back to responder 1.
        EXPECT_EQ(lastResponder(), row.open ? "" : "assignResponder 1");
        EXPECT_EQ(Qv::GameBlock6::stairsOpen(), row.open);
    }
}

// A request from the detail view only builds its list, so playToEnd has to run it before anything
// is recorded.
TEST_F(Block6Test, TheSunglassesOfItem42AndOtherNotesOfTheDetailView) {
    story().launchItemDetailEvent(42001);
    playToEnd();
    EXPECT_EQ(messages(), (Messages{23, 24}));
    EXPECT_TRUE(called("hideResponderModule 5"));
    EXPECT_TRUE(called("runSpecificEffect 3 0"));
    EXPECT_TRUE(achieved("floor3_sunglasses"));
    EXPECT_EQ(lastResponder(), "assignResponder 1");

    // The record is cleared by hand between two requests, so that the checks below see the second
    // one alone.
    calls_.clear();
    story().launchItemDetailEvent(30001);
    playToEnd();
    EXPECT_EQ(messages(), Messages{430});
    EXPECT_EQ(lastResponder(), "assignResponder 5");
}

// Loading turns saved flags back into floor changes: with flags 2 and 4 set, objects 13 and 12 are
// taken off. Item 47 goes as well; the curse it lifts is not saved as active and has to be found
// again at the statue.
TEST_F(Block6Test, RestoringTakesTheAmuletAwayAndTheUsedObjectsOff) {
    setFlags({2, 4});
    story().load();
    playToEnd();
    EXPECT_TRUE(called("removeItem 47"));
    EXPECT_TRUE(called("removeObjectWithObjectId 13"));
    EXPECT_TRUE(called("removeObjectWithObjectId 12"));
}

// A tap moves a statue one frame on, within 2 to 6. The right faces, in the order 17, 19, 20, 18,
// are 2, 3, 6, 6. In the first row 17 goes from 6 round to 2, giving {2, 3, 6, 6}, which solves
// it. In the third row 19 reaches its 3, but 17 stands at 3 instead of 2, so nothing opens.
TEST_F(Block7Test, AStatueTurnsToItsNextFrameAndTheFourRightFacesClearTheFloor) {
    struct Row {
        const char* name;
        int statue;
        std::vector<int> frames;  // of 17, 19, 20, 18 before the tap
        int turnedTo;
        bool solved;
    } rows[] = {
        {"17 from 6 wraps to 2 and solves", 17, {6, 3, 6, 6}, 2, true},
        {"18 from 5 to 6 solves", 18, {2, 3, 6, 5}, 6, true},
        {"19 from 2 to 3, 17 not yet right", 19, {3, 2, 6, 6}, 3, false},
        {"20 from 4 to 5", 20, {2, 3, 4, 6}, 5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOver();
        // Both flags are needed before a tap turns a statue; with one missing it only opens a
        // picture.
        setFlags({3, 4});
        story();  // the statue tables are filled when the block is created
        for (size_t i = 0; i < 4; ++i) floor_.frames[Qv::GameBlock7::statueObjectIds[i]] = row.frames[i];
        play(row.statue);
        EXPECT_TRUE(called("changeObjectFrameWithObjectId " + std::to_string(row.statue) + " " +
                           std::to_string(row.turnedTo)));
        EXPECT_TRUE(called("playSE 4"));
        // Compared with the row's value, not just expected true, so the unsolved rows also prove
        // that the floor is not cleared too early.
        EXPECT_EQ(achieved("clear_3"), row.solved);
        EXPECT_EQ(flagged(5), row.solved);
        EXPECT_EQ(called("putAdditionalObjectWithObjectId 16"), row.solved);
        EXPECT_EQ(lastResponder(), "assignResponder 1");
    }
}

// Until flags 3 and 4 are both set, a tap opens a picture in module 5. Statues 17 and 18 both give
// picture 3. Statue 19 gives 4, or 6 once flag 3 is set; statue 20 gives 5, or 6 once flag 4 is
// set.
TEST_F(Block7Test, TheStatuesArePicturesUntilBothMovingOnesStandAndWordsOnceSolved) {
    struct Row {
        Flags flags;
        int statue;
        const char* opened;
    } rows[] = {
        {{}, 17, "showResponderModule 5 3"}, {{}, 19, "showResponderModule 5 4"},
        {{}, 20, "showResponderModule 5 5"}, {{3}, 19, "showResponderModule 5 6"},
        {{4}, 20, "showResponderModule 5 6"}, {{3}, 18, "showResponderModule 5 3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opened);
        startOver();
        setFlags(row.flags);
        play(row.statue);
        EXPECT_TRUE(called(row.opened));
        EXPECT_EQ(messages(), Messages{12});
    }
    startOver();
    // Flag 5 marks the puzzle as solved. The tap now gives words, and the missing turning sound
    // shows that the statue stays as it is.
    setFlags({3, 4, 5});
    play(17);
    EXPECT_EQ(messages(), (Messages{12, 21}));
    EXPECT_FALSE(called("playSE 4"));
}

// The steps share one save and build on each other, so their order matters. Item 35 at place 66
// sets flag 3, and item 39 at place 67 sets flag 4. Whichever flag completes the pair starts the
// finale; here that is flag 4.
TEST_F(Block7Test, TheSecondStatueSetInPlaceBringsTheFinale) {
    select(35);
    play(66);
    EXPECT_TRUE(flagged(3));
    EXPECT_TRUE(called("removeItem 35"));
    EXPECT_TRUE(called("showResponderModule 5 6"));
    // -1 means that nothing is selected.
    select(-1);
    play(67);  // the other place is still empty
    EXPECT_EQ(messages(), Messages{23});

    select(39);
    play(67);
    EXPECT_TRUE(flagged(4));
    EXPECT_TRUE(called("removeItem 39"));
    EXPECT_TRUE(called("showResponderModule 3 134"));
    EXPECT_TRUE(called("changeObjectAddressWithObjectId 19 (12,13)"));
    EXPECT_TRUE(called("changeObjectAddressWithObjectId 20 (15,13)"));
    // Frame 5 leaves statue 18 one tap short of its right face, 6.
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 18 5"));
    EXPECT_EQ(messages(), (Messages{17, 18}));

    select(-1);
    // Place 66 is filled by now, so an empty hand gets 14 here and not the 23 of an empty place.
    play(66);
    EXPECT_EQ(messages(), Messages{14});
}

// The amulet is item 47. The curse is set directly, without playing block 6, so flag 9 is still
// missing and the three stairs all refuse.
TEST_F(Block7Test, TheKeeperGivesTheAmuletOnlyWhileTheCurseLastsAndTheStairsWaitForIt) {
    play(58);
    EXPECT_EQ(messages(), Messages{11});
    EXPECT_FALSE(called("addItem 47"));

    Qv::GameBlock6::cursed = true;
    play(58);
    EXPECT_TRUE(called("addItem 47"));
    for (int stairs : {16, 69, 70}) {
        play(stairs);
        EXPECT_FALSE(called("changeFloor 4")) << stairs;
        EXPECT_EQ(lastResponder(), "assignResponder 1") << stairs;
    }
    // Writes into block 6's flags, not this block's own. The static curse stays true, so flag 9
    // alone is what opens the stairs.
    setFlagsOf(6, {9});
    play(69);
    EXPECT_TRUE(called("moveTo 0 (13,17)"));
    EXPECT_TRUE(called("changeFloor 4"));
}

// The lever is a switch kept in flag 1. The first pull after it comes loose sets the flag, shows
// frame 2 and removes barriers 52 to 55; the next one clears the flag, shows frame 1 and puts them
// back.
TEST_F(Block8Test, TheLeverTakesTheBarriersAwayAndPutsThemBack) {
    play(68);  // before the painting gave its statue the lever is stuck
    EXPECT_EQ(messages(), Messages{2});
    EXPECT_FALSE(flagged(1));

    setFlags({3});
    // Block 7's flag 1 matters only when the barriers return: 52 and 53 then have to be given
    // frame 2 as well.
    setFlagsOf(7, {1});
    play(68);
    EXPECT_TRUE(flagged(1));
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 22 2"));
    for (int barrier : {52, 53, 54, 55}) EXPECT_TRUE(called("removeObjectWithObjectId " + std::to_string(barrier)));

    play(68);
    EXPECT_FALSE(flagged(1));
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 22 1"));
    for (int barrier : {52, 53, 54, 55})
        EXPECT_TRUE(called("putAdditionalObjectWithObjectId " + std::to_string(barrier)));
    // Block 7's code lock has switched two of them.
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 52 2"));
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 53 2"));
    EXPECT_EQ(messages(), (Messages{3, 4}));
}

// Three taps on one save: without the key, with it, and on the open door. Opening sets flag 5, and
// that flag makes the last tap silent, though the key is still selected.
TEST_F(Block8Test, ADoorOpensWithTheKeyAndStaysOpen) {
    play(24);
    EXPECT_EQ(messages(), (Messages{27, 28}));
    select(26);
    play(24);
    EXPECT_TRUE(flagged(5));
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 24 2"));
    // The frame changes only the look; this call is what lets the hero through.
    EXPECT_TRUE(called("changeObjectPassibilityWithObjectId 24 true"));
    EXPECT_FALSE(called("removeItem 26"));
    play(24);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(lastResponder(), "assignResponder 1");
}

TEST_F(Block8Test, TheMonsterEndsTheGame) {
    play(85);
    EXPECT_EQ(messages(), (Messages{49, 50}));
    EXPECT_TRUE(called("runSpecificEffect 2 0"));
    EXPECT_TRUE(achieved("floor3_monster"));
    // Game over has to be the last call, after the messages, the effect and the achievement.
    EXPECT_EQ(calls_.back(), "enterGameOver");
}

// Flag 10 decides whether the detail view places object 28; without it only message 46 appears.
// Entering the floor takes the object away again.
TEST_F(Block8Test, TheHiddenObjectShowsOnlyThroughItem42AndGoesOnEntering) {
    story().launchItemDetailEvent(42001);
    playToEnd();
    EXPECT_EQ(messages(), Messages{46});
    EXPECT_FALSE(called("putAdditionalObjectWithObjectId 28"));

    setFlags({10});
    // The next check looks for a call, so calls from the earlier request must not remain in the
    // record.
    calls_.clear();
    story().launchItemDetailEvent(42001);
    playToEnd();
    EXPECT_TRUE(called("putAdditionalObjectWithObjectId 28"));

    calls_.clear();
    story().launchOnTransfered();
    playToEnd();
    EXPECT_TRUE(called("removeObjectWithObjectId 28"));
}

// The four taps run on one save, each answered from the flags the earlier ones left. This is why
// the third and fourth differ although nothing is selected in either.
TEST_F(Block9Test, TheStandWantsTheCandleThenGivesTheStatue) {
    struct Step {
        int selected;
        Messages shown;
    } steps[] = {{-1, {48, 49}}, {30, {50, 51}}, {-1, {48, 52, 53}}, {-1, {48, 54}}};
    for (const Step& step : steps) {
        select(step.selected);
        play(41);
        EXPECT_EQ(messages(), step.shown);
    }
    EXPECT_TRUE(flagged(5));
    EXPECT_TRUE(flagged(6));
}

// Object 38 is placed by a look through the detail view and by nothing else here: both entering
// the floor and loading a save remove it, even with the same flags set.
TEST_F(Block9Test, TheHiddenObjectIsPlacedByTheDetailViewAndNeverRestored) {
    setFlags({1, 8});
    story().launchItemDetailEvent(42001);
    playToEnd();
    EXPECT_EQ(messages(), Messages{65});
    EXPECT_TRUE(called("putAdditionalObjectWithObjectId 38"));
    for (bool entering : {true, false}) {
        calls_.clear();
        if (entering)
            story().launchOnTransfered();
        else
            story().load();
        playToEnd();
        EXPECT_TRUE(called("removeObjectWithObjectId 38"));
        EXPECT_FALSE(called("putAdditionalObjectWithObjectId 38"));
    }
    // The record still holds the loop's last pass, the load, so this shows that 37 is restored
    // where 38 is not.
    EXPECT_TRUE(called("putAdditionalObjectWithObjectId 37"));
}

// All six emblems are set to their right frames, then 46 is moved to 6, one turn before its own.
// The turn wraps it from 6 to 1 and completes the set.
TEST_F(Block10Test, AnEmblemTurnsOneToSixAndTheSixRightFramesOpenTheAltar) {
    story();
    for (size_t i = 0; i < 6; ++i) floor_.frames[Qv::GameBlock10::emblemObjectIds[i]] = Qv::GameBlock10::collectFrames[i];
    floor_.frames[46] = 6;
    // launch builds the list without running it, so its steps can be read as text before playToEnd
    // carries them out.
    story().launch(46);
    // The sound comes before the turn; the list ends with the caller's R 1.
    const std::vector<std::string> written = notation();
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(written[0], "SE 9");
    EXPECT_EQ(written.back(), "R 1");
    playToEnd();
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 46 1"));
    EXPECT_TRUE(flagged(1));
    for (int opened : {48, 49, 50, 51})
        EXPECT_TRUE(called("putAdditionalObjectWithObjectId " + std::to_string(opened)));
    EXPECT_EQ(messages(), (Messages{1, 2}));

    startOver();
    floor_.frames.clear();
    story().launch(42);  // from 0 to 1: wrong, the list ends with two R 1
    const std::vector<std::string> wrong = notation();
    ASSERT_GE(wrong.size(), 2u);
    EXPECT_EQ(wrong[wrong.size() - 2], "R 1");
    EXPECT_EQ(wrong.back(), "R 1");
    playToEnd();
    EXPECT_FALSE(flagged(1));
}

// The altar remembers its items between taps, so the order of the steps counts. A wrong item gets
// message 6 and is kept. The first three right ones give 7 and 8, the fourth 7 and 9.
TEST_F(Block10Test, TheAltarTakesItsFourItemsThenOpensItsLock) {
    select(26);
    play(48);
    EXPECT_EQ(messages(), Messages{6});
    for (int item : {2, 12, 31}) {
        select(item);
        play(48);
        EXPECT_EQ(messages(), (Messages{7, 8})) << item;
        EXPECT_TRUE(called("removeItem " + std::to_string(item)));
    }
    // Flag 6 stands for the full altar: still unset after three items, set with the fourth.
    EXPECT_FALSE(flagged(6));
    select(38);
    play(48);
    EXPECT_EQ(messages(), (Messages{7, 9}));
    EXPECT_TRUE(flagged(5));
    EXPECT_TRUE(flagged(6));
    // With the altar full, an empty hand is enough to open module 9.
    select(-1);
    play(48);
    EXPECT_EQ(messages(), Messages{10});
    EXPECT_TRUE(called("showResponderModule 9 1"));
}
