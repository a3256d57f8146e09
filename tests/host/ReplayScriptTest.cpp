/*
 * Tests the two halves of script replay apart from the game: the parser, which turns text into
 * commands with their line numbers, and the runner, which hands each command to a registered
 * handler. The handlers here only record calls, fail or ask for a stop.
 */
#include <gtest/gtest.h>

#include "host/desktop/ReplayScript.h"

using host::ReplayCommand;
using host::ReplayRunner;

TEST(ReplayScript, SplitsLinesSkipsCommentsAndKeepsLineNumbers) {
    auto commands = host::parseReplayScript(
        "# start\nwait 2\n\n  tap 160 240   # the door\nquit\n  #note\ntapnode 1/#0 # start");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[0].name, "wait");
    EXPECT_EQ(commands[0].args, std::vector<std::string>{"2"});
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].args, (std::vector<std::string>{"160", "240"}));
    EXPECT_EQ(commands[2].name, "quit");
    EXPECT_EQ(commands[3].args, std::vector<std::string>{"1/#0"});
}

TEST(ReplayScript, RunnerStopsAtTheFirstBadLineNamingIt) {
    std::vector<std::string> done;
    ReplayRunner runner;
    // The braces hold the accepted argument count. A handler returns an empty string for success
    // and a reason for failure, which the runner prefixes with line and command name.
    runner.registerCommand("wait", {1}, [&](const ReplayCommand& c) {
        done.push_back("wait " + c.args[0]);
        return std::string();
    });
    runner.registerCommand("fail", {0}, [&](const ReplayCommand&) { return std::string("no such object"); });
    runner.registerCommand("quit", {0}, [&](const ReplayCommand&) {
        runner.requestStop();
        return std::string();
    });

    struct Case {
        const char* script;
        std::string result;
        size_t waits;
    };
    const Case cases[] = {
        {"wait 1\nwait 2", "", 2},
        {"wait 1\njump 3\nwait 2", "line 2: unknown command 'jump'", 1},
        {"wait\n", "line 1: wrong number of arguments for 'wait'", 0},
        {"wait 1\n# note\nfail\nwait 2", "line 3: fail: no such object", 1},
        {"wait 1\nquit\nwait 2", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        done.clear();
        EXPECT_EQ(runner.run(host::parseReplayScript(c.script)), c.result);
        EXPECT_EQ(done.size(), c.waits);
    }
}
