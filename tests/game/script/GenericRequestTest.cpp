/*
 * Checks the scripts a block can start without steps of its own: shared events, an event that has
 * none, a walk before an event, an item of the bar, the detail view and saving. A test either
 * reads the step list through notation() before anything has run, or launches through a fixture
 * block and compares the shared call log. A launch runs steps until one has to wait, and resume()
 * stands for the module or the walk reporting back. An empty steps() afterwards means that the
 * script is over.
 */
#include <string>
#include <vector>

#include "ScriptFixture.h"

using Qv::GameBlockAbstract;
using Strings = std::vector<std::string>;

TEST_F(ScriptFixture, SharedEventsAppendTheirSteps) {
    const Strings showMessage = {"R 2", "show 2 1001", "hide 2"};
    // The picture does not follow the event number throughout: 2005 shows 6 and 2006 shows 5.
    // "show 5 2 of 10" is definition 2 from group 10 on responder 5. The ids 1999, 2015, 9999 and
    // 10002 lie just outside the listed ones and must append nothing.
    const struct {
        int eventId;
        Strings steps;
    } cases[] = {
        {2000, {"hide 8", "R 1"}},
        {2001, {"W 0.5", "hide 8", "SE 6", "R 2", "show 2 1001", "hide 2", "R 3", "show 3 129",
                "hide 3", "R 2", "show 2 1002", "hide 2", "+item 41", "-item 40", "R 2",
                "show 2 1003", "hide 2", "R 1"}},
        {2002, {"hide 5", "R 5", "show 5 2 of 10"}},
        {2003, {"hide 5", "R 5", "show 5 3 of 10"}},
        {2004, {"hide 5", "R 5", "show 5 4 of 10"}},
        {2005, {"hide 5", "R 5", "show 5 6 of 10"}},
        {2006, {"hide 5", "R 5", "show 5 5 of 10"}},
        {2007, {"hide 5", "R 5", "show 5 1 of 10"}},
        {2008, {"hide 5", "R 1"}},
        {2009, {"R 2", "show 2 1004", "hide 2", "R 5"}},
        {2014, {"R 2", "show 2 1009", "hide 2", "R 5"}},
        {10000, {"hide 14", "R 1"}},
        {10001, {"R 14", "show 14 0"}},
        {1999, {}},
        {2015, {}},
        {9999, {}},
        {10002, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("event " + std::to_string(c.eventId));
        // pushSharedEvent appends to the list, so without this the row of 2001 would still begin
        // with "hide 8", "R 1" from 2000.
        Qv::GameBlockHandler::clearEventSequence();
        GameBlockAbstract::pushSharedEvent(c.eventId);
        EXPECT_EQ(notation(), c.steps);
    }
}

TEST_F(ScriptFixture, AnEventWithoutStepsGivesTheTouchesBackToTheFloor) {
    block(fixtureBlock)->launch(777);
    EXPECT_EQ(calls_, Strings{"assignResponder 1"});
    EXPECT_TRUE(steps().empty());
}

TEST_F(ScriptFixture, ATapWalksThereFirstAndAnUnknownSpotLeavesTheTouchesWithTheFloor) {
    block(fixtureBlock)->launchAfterMoveTo({3, 4}, 0, 777);
    // Only the walk is in the list at first; the steps of the event come when the walk reports its
    // end. Event 777 has none, and unlike a direct launch(777) this path does not assign responder
    // 1.
    EXPECT_EQ(notation(), Strings{"move 0 (3,4)"});
    EXPECT_EQ(calls_, Strings{"moveTo 0 (3,4)"});
    resume();
    EXPECT_EQ(calls_, Strings{"moveTo 0 (3,4)"});
    EXPECT_TRUE(steps().empty());

    calls_.clear();
    block(fixtureBlock)->launchAfterMoveTo({1, 2}, 0, 2008);
    resume();
    // Event 2008 is "hide 5", "R 1". Neither step waits, so a single resume() runs both.
    EXPECT_EQ(calls_, (Strings{"moveTo 0 (1,2)", "hideResponderModule 5", "assignResponder 1"}));
}

TEST_F(ScriptFixture, AnItemOfTheBarOpensItsPuzzleItsPictureOrItsDetailView) {
    const struct {
        int item;
        Strings calls;
    } cases[] = {
        {40, {"assignResponder 8", "showResponderModule 9 8 1"}},
        {46, {"assignResponder 5", "showResponderModule 10 5 1"}},
        {7, {"assignResponder 5", "showAccessibleImageAsItem 7"}},
    };
    GameBlockAbstract* current = block(fixtureBlock);
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        calls_.clear();
        // Items 40 and 46 open a module with three operands, for example group 9, responder 8,
        // definition 1. Item 7 takes the picture call instead, which gets the item number itself.
        current->launchWithItemId(c.item);
        EXPECT_EQ(calls_, c.calls);
        EXPECT_TRUE(steps().empty());  // the module stays open, the script is over
    }
}

TEST_F(ScriptFixture, ASpotOfTheDetailViewShowsItsMessageOverTheViewOrClosesIt) {
    GameBlockAbstract* current = block(fixtureBlock);
    current->launchItemDetailEvent(3012);
    EXPECT_EQ(calls_, (Strings{"assignResponder 2", "showResponderModule 2 403"}));
    resume();
    // After the message the touches return to responder 5, the view, which has not been hidden.
    // Codes 12 and 0 below hide it and hand over to the floor, 1.
    EXPECT_EQ(calls_, (Strings{"assignResponder 2", "showResponderModule 2 403",
                               "hideResponderModule 2", "assignResponder 5"}));

    for (int code : {12, 0}) {
        SCOPED_TRACE("code " + std::to_string(code));
        calls_.clear();
        current->launchItemDetailEvent(code);
        EXPECT_EQ(calls_, (Strings{"hideResponderModule 5", "assignResponder 1"}));
        EXPECT_TRUE(steps().empty());
    }
}

// The message window finds no message 0 and reports at once, from inside the step that
// opened it.
TEST_F(ScriptFixture, SavingShowsOneLineThenGivesTheTouchesBackToTheFloor) {
    stage_.onShowModule = [](int responderId, int definition) {
        if (responderId == 2 && definition == 0) resume();
    };
    block(fixtureBlock)->launchSave();
    EXPECT_EQ(calls_, (Strings{"assignResponder 2", "showResponderModule 2 0",
                               "showCustomMessage 已存档。"}));
    // The report from inside the step moves the script on exactly once: the line is shown and the
    // hide is not in the log yet. A second advance when the outer step returned would close the
    // window at once.
    EXPECT_EQ(cursor(), 2);

    resume();
    EXPECT_EQ(calls_, (Strings{"assignResponder 2", "showResponderModule 2 0",
                               "showCustomMessage 已存档。", "hideResponderModule 2",
                               "assignResponder 1"}));
    EXPECT_TRUE(steps().empty());
}
