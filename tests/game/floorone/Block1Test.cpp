// Block 1's scripts chosen by the story flags and the selected item, run through the real
// executor and flag store against recording receivers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Block1Script.h"
#include "engine/core/Plist.h"

namespace {

using Flags = std::vector<unsigned int>;

}  // namespace

// Gives the suite its own name and adds nothing to the fixture. Google Test builds a new fixture
// for each test, so a test begins on a fresh save; inside a test, flags and the bell's count last
// from one play() to the next until startOver().
class Block1Test : public Block1Script {};

TEST_F(Block1Test, TheGateOpensAPictureThenTheCodeLockThenTheClearScene) {
    struct Row {
        Flags flags;
        std::string opened;
        int firstMessage;
    };
    // Event 3 looks at the flags in stages. Without flag 5 it opens module 5; flag 5 alone leads
    // to module 9 with definition 2, the code lock; flag 11 on top of it leads to the floor
    // change. Message 48 is the clear scene's start without the bread.
    for (const Row& row : {Row{{}, "showResponderModule 5 9", 2}, Row{{5}, "showResponderModule 9 2", 2},
                           Row{{5, 11}, "changeFloor 2", 48}}) {
        SCOPED_TRACE(row.opened);
        startOver();
        setFlags(row.flags);
        play(3);
        EXPECT_TRUE(called(row.opened));
        EXPECT_EQ(messages().front(), row.firstMessage);
    }
}

TEST_F(Block1Test, TheMachineTakesTheGearThenGivesTheOrbThenOnlyTalks) {
    play(9);  // nothing selected: it lacks a gear
    EXPECT_EQ(messages(), (std::vector<int>{10, 11}));
    EXPECT_FALSE(flagged(8));

    // The flags set by one play() decide the next: item 3 sets flag 8, flag 8 lets the following
    // run hand out item 4 and set flag 9, and flag 9 leaves only talk. The runs can't be
    // reordered.
    itemBar_.selectedItemId = 3;
    play(9);
    EXPECT_TRUE(flagged(8));
    EXPECT_TRUE(called("removeItem 3"));
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 11 2"));
    EXPECT_EQ(messages(), (std::vector<int>{37, 38}));

    // -1 means that no item is selected, so the orb is given without using anything on the
    // machine.
    itemBar_.selectedItemId = -1;
    play(9);
    EXPECT_TRUE(flagged(9));
    EXPECT_TRUE(called("addItem 4"));
    EXPECT_EQ(messages(), (std::vector<int>{10, 12, 13}));

    play(9);
    EXPECT_EQ(messages(), (std::vector<int>{10, 39}));
    // The run before this one did record addItem 4, so its absence here shows that play() starts a
    // new record as well as that the orb is given once.
    EXPECT_FALSE(called("addItem 4"));
    EXPECT_EQ(lastResponder(), "assignResponder 1");
}

TEST_F(Block1Test, TheEleventhRingOfTheBellFreesTheFairyOnce) {
    // The count of rings outlives each play(). Up to the tenth ring the touches go back to
    // responder 5, the picture module; the eleventh hides that module and gives them to the floor,
    // responder 1.
    for (int ring = 1; ring <= 10; ++ring) {
        play(30);
        EXPECT_EQ(messages(), std::vector<int>{45}) << "ring " << ring;
        EXPECT_EQ(lastResponder(), "assignResponder 5");
    }
    EXPECT_FALSE(flagged(2));
    play(30);
    EXPECT_TRUE(flagged(2));
    EXPECT_TRUE(called("hideResponderModule 5"));
    EXPECT_TRUE(called("putAdditionalObjectWithObjectId 2"));
    EXPECT_TRUE(called("changeObjectPassibilityWithObjectId 10 true"));
    EXPECT_TRUE(called("runSpecificEffect 26 0"));
    EXPECT_TRUE(called("achieve floor1_doors_10 100"));
    EXPECT_EQ(messages().front(), 67);
    EXPECT_EQ(messages().back(), 75);
    EXPECT_EQ(lastResponder(), "assignResponder 1");
    // With flag 2 set, a twelfth ring has to fall back to the plain message 45 and must not run
    // the freeing script again.
    play(30);
    EXPECT_EQ(messages(), std::vector<int>{45});
}

TEST_F(Block1Test, TheBellOnlyRingsOnceTheOwlHasFreedTheFairy) {
    play(12);  // the owl's question answered yes
    // The loop proves nothing unless the fairy is already free, so the test stops here if event 12
    // did not set flag 2.
    ASSERT_TRUE(flagged(2));
    // Twelve rings go one past the eleventh, which would free the fairy if flag 2 were not looked
    // at.
    for (int ring = 1; ring <= 12; ++ring) {
        play(30);
        EXPECT_EQ(messages(), std::vector<int>{45}) << "ring " << ring;
    }
}

TEST_F(Block1Test, OpeningTheLockGrantsTheQuickEscapeOnlyWithoutFairyAndBox) {
    struct Row {
        Flags flags;
        bool quickEscape;
    };
    // Flag 2 stands for the freed fairy and flag 6 for the opened box; either one is enough to
    // lose the quick escape. The other effects of event 29 have to come in each row.
    for (const Row& row : {Row{{}, true}, Row{{2}, false}, Row{{6}, false}, Row{{2, 6}, false}}) {
        SCOPED_TRACE(row.flags.size());
        // Without a new start the flags would pile up: the row with flag 6 alone would still carry
        // flag 2 from the row before.
        startOver();
        setFlags(row.flags);
        play(29);
        EXPECT_EQ(called("achieve floor1_quick_escape 100"), row.quickEscape);
        EXPECT_TRUE(called("achieve clear_1 100"));
        EXPECT_TRUE(called("putAdditionalObjectWithObjectId 21"));
        EXPECT_TRUE(called("removeObjectWithObjectId 18"));
        EXPECT_TRUE(flagged(11));
    }
}

TEST_F(Block1Test, UsingAnItemOnAPictureSpotNeedsThatItemSelected) {
    struct Row {
        int event;
        int selected;
        std::string effect;  // a call made only with the right item
        int message;
        std::string responder;
    };
    // The two rows of an event name the same effect, so the row with the wrong item checks that
    // the very call made with the right one is missing. Event 26 wants item 4 and event 27 wants
    // item 2.
    for (const Row& row :
         {Row{26, 4, "removeItem 4", 42, "assignResponder 1"}, Row{26, 2, "removeItem 4", 16, "assignResponder 5"},
          Row{27, 2, "achieve floor1_square 100", 66, "assignResponder 1"},
          Row{27, -1, "achieve floor1_square 100", 44, "assignResponder 5"}}) {
        SCOPED_TRACE(testing::Message() << "event " << row.event << " with item " << row.selected);
        itemBar_.selectedItemId = row.selected;
        play(row.event);
        // Messages 42 and 66 belong to the rows with the right item, 16 and 44 to the others. The
        // right item returns the touches to the floor, while a wrong one leaves them with
        // responder 5.
        const bool rightItem = row.message == 42 || row.message == 66;
        EXPECT_EQ(called(row.effect), rightItem);
        EXPECT_EQ(messages().front(), row.message);
        EXPECT_EQ(lastResponder(), row.responder);
    }
}

TEST_F(Block1Test, LoadRestoresTheRoomFromEachFlag) {
    struct Row {
        Flags flags;
        std::vector<std::string> floorCalls;  // after the rug's z-order, which always comes first
    };
    // Flag 1 is set once the opening has played, so only the first row lacks it and gets the room
    // as it is before the opening. Each later row adds the flags under test to flag 1, which by
    // itself asks for no change beyond the rug.
    const std::vector<Row> rows = {
        {{}, {"removeObjectWithObjectId 0", "putAdditionalObjectWithObjectId 23"}},
        {{1}, {}},
        {{1, 2},
         {"putAdditionalObjectWithObjectId 2", "changeObjectFrameWithObjectId 10 2",
          "changeObjectPassibilityWithObjectId 10 true"}},
        {{1, 5}, {"putAdditionalObjectWithObjectId 1"}},
        {{1, 6}, {"changeObjectFrameWithObjectId 5 2"}},
        {{1, 8}, {"changeObjectFrameWithObjectId 11 2"}},
        {{1, 10}, {"changeObjectFrameWithObjectId 1 2", "putAdditionalObjectWithObjectId 4"}},
        {{1, 11},
         {"removeObjectWithObjectId 3", "removeObjectWithObjectId 18", "putAdditionalObjectWithObjectId 21",
          "putAdditionalObjectWithObjectId 22"}},
        {{1, 3, 4, 7, 9}, {}},  // items taken leave the room as it is
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.flags.size() << " flags, first call " << row.floorCalls.size());
        startOver();
        setFlags(row.flags);
        // load() is called directly and not through play(), so the calls compared below are those
        // made since startOver().
        block1().load();
        std::vector<std::string> expected{"changeObjectZOrderWithObjectId 13 500"};
        expected.insert(expected.end(), row.floorCalls.begin(), row.floorCalls.end());
        EXPECT_EQ(calls_, expected);
        // The calls have to be made during load() itself; a step left in the executor would run
        // later, among those of the next script.
        EXPECT_TRUE(steps().empty()) << "load left steps waiting";
    }
}

TEST_F(Block1Test, TheOpeningPlaysOnceAndLeavesTheInstructionPagesOpen) {
    block1().launchOpeningEvent();
    playToEnd();
    EXPECT_TRUE(flagged(1));
    EXPECT_TRUE(called("addItem 5"));
    EXPECT_TRUE(called("addItem 6"));
    EXPECT_TRUE(called("moveTo 16 (5,9)"));
    EXPECT_EQ(messages(), (std::vector<int>{58, 59, 60, 61, 62, 63}));
    // The music is the last call and no responder is assigned after it, so the touches stay with
    // the instruction pages of module 14.
    EXPECT_EQ(calls_.back(), "playBGM 4");
    EXPECT_TRUE(called("showResponderModule 14 0"));

    // playToEnd() adds to the record without clearing it, unlike play(), so the calls of the first
    // opening are removed by hand before the exact comparison.
    calls_.clear();
    block1().launchOpeningEvent();
    playToEnd();
    EXPECT_EQ(calls_, (std::vector<std::string>{"playBGM 4", "assignResponder 1"}));
}

TEST_F(Block1Test, TheClearSceneSharesTheBreadAndLetsTheFairyFlyOnlyWhenThereAreThey) {
    struct Row {
        bool bread;
        bool fairy;
    };
    for (const Row& row : {Row{false, false}, Row{true, false}, Row{false, true}, Row{true, true}}) {
        SCOPED_TRACE(testing::Message() << "bread " << row.bread << ", fairy " << row.fairy);
        startOver();
        // Flags 5 and 11 bring event 3 to the clear scene. The call for the fairy below adds flag
        // 2 to them and does not replace them, or the floor would not change in those rows.
        setFlags({1, 5, 11});
        if (row.fairy) setFlags({2});
        if (row.bread) giveItem(1);
        play(3);
        EXPECT_EQ(called("removeItem 1"), row.bread);
        // Sharing the bread comes before the rest of the scene, so with item 1 held the first
        // message is 56 instead of 48.
        EXPECT_EQ(messages().front(), row.bread ? 56 : 48);
        EXPECT_EQ(called("runSpecificEffect 4 2"), row.fairy);
        EXPECT_EQ(called("jump 2 60"), row.fairy);
        EXPECT_TRUE(called("removeParty 16"));
        EXPECT_TRUE(called("removeObjectWithObjectId 16"));
        EXPECT_EQ(calls_.back(), "changeFloor 2");
    }
}

TEST_F(Block1Test, HintsFollowTheFlags) {
    struct Row {
        Flags flags;
        std::vector<int> candidates;
    };
    // Early on there are two places in the list. Flag 3 turns the first from 304 into 306 and flag
    // 4 the second from 304 into 305. Equal entries are kept, so the list still has two to draw
    // from with no flags. From flags 3 to 6 on, a single hint is left.
    const std::vector<Row> rows = {
        {{}, {304, 304}},
        {{3}, {306, 304}},
        {{3, 4}, {306, 305}},
        {{3, 4, 5, 6}, {307}},
        {{3, 4, 5, 6, 7}, {302}},  // the gear is held but not used: no hint fits
        {{3, 4, 5, 6, 7, 8}, {307}},
        {{3, 4, 5, 6, 7, 8, 9}, {309}},
        {{3, 4, 5, 6, 7, 8, 9, 10}, {310}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {311}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.flags.size() << " flags");
        startOver();
        setFlags(row.flags);
        EXPECT_EQ(block1().hintCandidates(), row.candidates);
    }
}

TEST_F(Block1Test, TheHintStoneDrawsItsPrefaceThenItsHintWithLrand48) {
    setFlags({3});  // hints 306 and 304
    const std::vector<int> prefaces{312, 313, 314, 301};
    for (long seed : {1L, 2L, 3L, 7L, 11L, 42L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        // Repeats the draws of the script in their order: the preface takes the first number of
        // the seed and the hint the second. The order of both lists counts too, since the
        // remainder is used as an index.
        const int preface = prefaces[static_cast<size_t>(lrand48() % 4)];
        const int hint = std::vector<int>{306, 304}[static_cast<size_t>(lrand48() % 2)];
        // Seeding again rewinds the generator, so that the script gets the same two numbers. An
        // additional lrand48() call in the script before either draw would break the match.
        srand48(seed);
        play(2);
        EXPECT_EQ(messages(), (std::vector<int>{300, preface, hint}));
        EXPECT_TRUE(called("showResponderModule 11 0"));  // the advertisement between them
        EXPECT_EQ(lastResponder(), "assignResponder 1");
    }
}

TEST_F(Block1Test, EveryHintMessageIsInTheMessageFile) {
    // The keys of the file are strings, hence to_string below. The numbers are listed by hand, so
    // a hint added to the block has to be added here too.
    const engine::ValueMap file = engine::Plist::readDictionary("message_1.plist");
    for (int message : {300, 301, 302, 304, 305, 306, 307, 309, 310, 311, 312, 313, 314})
        EXPECT_EQ(file.count(std::to_string(message)), 1u) << "message " << message;
}

TEST_F(Block1Test, AnEventWithoutACaseOnlyGivesTheFloorTheTouches) {
    play(14);
    // An unknown event still has to hand over the touches; otherwise the player would be left
    // without a responder after the tap.
    EXPECT_EQ(calls_, std::vector<std::string>{"assignResponder 1"});
    play(10001);  // a shared event still works
    EXPECT_TRUE(called("showResponderModule 14 0"));
}
