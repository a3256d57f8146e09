/*
 * Checks how command line arguments become host options and how the data folder is chosen. Parsing
 * returns the options together with an error text, which is empty when every argument was
 * understood.
 */
#include <gtest/gtest.h>

#include "host/desktop/HostOptions.h"

using host::parseCommandLine;

TEST(HostOptions, ReadsEveryOption) {
    auto parsed = parseCommandLine({"--headless", "--frame", "640x1136", "--data-dir", "/tmp/d",
                                    "--script", "s.txt", "--seed", "42", "--log", "l.jsonl",
                                    "--stage", "2", "--log-server", "127.0.0.1:8080"});
    ASSERT_EQ(parsed.error, "");
    const auto& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frameWidth, 640);
    EXPECT_EQ(o.frameHeight, 1136);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.seed, 42);
    EXPECT_EQ(o.logFile, "l.jsonl");
    EXPECT_EQ(o.stage, 2);
    EXPECT_EQ(o.logServer, "127.0.0.1:8080");
}

TEST(HostOptions, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Covers an unknown name, an option at the end with no value, and values of the wrong form or
    // range: a frame needs both sides and neither may be zero, and stage 5 is refused while 2 is
    // accepted above.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"--frame"}, "--frame needs a value"},
        {{"--frame", "640"}, "bad value for --frame: 640"},
        {{"--frame", "0x0"}, "bad value for --frame: 0x0"},
        {{"--seed", "abc"}, "bad value for --seed: abc"},
        {{"--stage", "5"}, "bad value for --stage: 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(parseCommandLine(c.args).error, c.error);
    }
}

TEST(HostOptions, DataDirFollowsXdgThenHome) {
    host::HostOptions o;
    o.dataDir = "/explicit";
    EXPECT_EQ(host::resolveDataDir(o), "/explicit");
    // An empty dataDir counts as not given, so the environment decides from here on.
    o.dataDir.clear();
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(host::resolveDataDir(o), "/xdg/kelvaro2");
    // XDG_DATA_HOME wins over HOME, so it has to be gone before the HOME fallback can show.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(host::resolveDataDir(o), "/home/player/.local/share/kelvaro2");
}
