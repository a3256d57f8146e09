/*
 * Plays short replay scripts against a stage and compares the state dump before and after. A
 * script is parsed, run by the runner, and acts on the stage through the harness; the result is an
 * empty string on success or a text naming the line and the reason. Items are given before the
 * stage starts, and the stage must be started before the first script runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "game/script/GameBlockAbstract.h"
#include "host/desktop/GameReplayCommands.h"
#include "host/desktop/ReplayCommands.h"
#include "host/desktop/ReplayScript.h"
#include "tests/support/StageTest.h"

namespace stagetest {
namespace {

using engine::Value;

// The game's replay commands on the stage's fixture floor (the chest, object 1, opens message 1).
class GameReplayCommands : public StageTest {
protected:
    // Runs a script; the commands are registered on the first run, once the stage exists.
    std::string run(const std::string& script) {
        // The presence of "settle" tells whether the whole set is registered, so later runs in one
        // test reuse the same commands.
        if (!runner.hasCommand("settle")) host::registerGameReplayCommands(runner, *harness, dump);
        return runner.run(host::parseReplayScript(script));
    }
    engine::ValueMap state() const { return dump.collect(); }

    host::ReplayRunner runner;
    host::StateDump dump;
};

TEST_F(GameReplayCommands, TapsReadAndItemsChangeTheDumpedState) {
    giveItems({3, 10});
    startStage();
    ASSERT_EQ(run("settle"), "");
    EXPECT_EQ(state()["scene"].asString(), "Stage");
    EXPECT_EQ(state()["floor"].asInt(), 95);
    EXPECT_EQ(state()["responder"].asInt(), 1);
    EXPECT_TRUE(state()["message"].isNull());

    // The responder moves from 1 to 2 while the message is open and returns to 1 once it has been
    // read.
    ASSERT_EQ(run("tapobj 1\nsettle"), "");
    EXPECT_EQ(state()["responder"].asInt(), 2);
    EXPECT_EQ(state()["message"]["id"].asInt(), 1);

    ASSERT_EQ(run("read"), "");
    EXPECT_EQ(state()["responder"].asInt(), 1);
    EXPECT_TRUE(state()["message"].isNull());
    EXPECT_EQ(state()["script"]["steps"].asInt(), 0);

    ASSERT_EQ(run("tapitem 10"), "");
    EXPECT_EQ(state()["selectedItem"].asInt(), 10);
    const engine::ValueMap after = state();
    // Selecting item 10 does not use it up: both given items are still held.
    EXPECT_EQ(Value(after)["player"]["items"].asValueVector().size(), 2u);
}

TEST_F(GameReplayCommands, CommandsThatCannotBeCarriedOutSayWhy) {
    giveItems({1});
    startStage();
    ASSERT_EQ(run("settle"), "");
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"tapobj 7", "line 1: tapobj: object 7 is not on the floor"},
        {"tapobj x", "line 1: tapobj: expects an object id"},
        {"tapitem 11", "line 1: tapitem: item 11 is not held"},
        {"tapspot 7", "line 1: tapspot: no tappable picture is open"},
        {"tapevent 99", "line 1: tapevent: no object on screen has event 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), c.failure);
    }
    // Opened only after the table above, whose tapspot case needs no picture to be open.
    stage().showResponderModule(93, 5, 2);
    stage().assignResponder(5);
    EXPECT_EQ(run("tapspot 8"), "line 1: tapspot: the open picture has no spot with event 8");
    // Leaves the stage in a wait that lasts longer than the 2 s settle is allowed, so settle gives
    // up instead of succeeding.
    Qv::GameBlockAbstract::pushWait(1);
    stage().wait(100);
    EXPECT_EQ(run("settle 2"), "line 1: settle: nothing waits for the player after 2 s");
}

}  // namespace
}  // namespace stagetest
