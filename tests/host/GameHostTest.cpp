/*
 * Runs the whole desktop host inside the test process and judges it from outside: by its exit
 * status, the files its script writes and the problems it logs. Each test puts a script into a
 * temporary folder, points the host options at it and calls run, which returns once the script
 * ends or fails. Status 0 stands for a completed script, 2 for a script line that could not be
 * carried out and 1 for a host that could not start.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

#include "game/app/GameApplication.h"
#include "tests/support/TemporaryFolder.h"
#include "game/app/Splash.h"
#include "host/desktop/GameHost.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// The stream is a temporary that closes at the end of its statement, so the script is fully on
// disk before a host opens it. Data goes to a subfolder of the same directory, so runs given one
// `dir` also share their data folder.
host::HostOptions optionsFor(const fs::path& dir, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    host::HostOptions options;
    options.headless = true;
    options.dataDir = (dir / "data").string();
    options.scriptFile = (dir / "script.txt").string();
    options.resourceDir = KELVARO_RESOURCE_DIR;
    return options;
}

// Runs the desktop host headless, in this process, on a script with the game's application
// alone; gives its exit status.
int runHeadless(const fs::path& dir, const std::string& script, int width = 640, int height = 960) {
    host::HostOptions options = optionsFor(dir, script);
    options.frameWidth = width;
    options.frameHeight = height;
    host::GameHooks hooks;
    hooks.createApplication = [] { return std::make_unique<Qv::GameApplication>(); };
    return host::GameHost(options, hooks).run();
}

// A file that cannot be opened gives an empty string, which then fails the caller's search instead
// of stopping here.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets an environment variable, or unsets it (nullptr), until the object goes.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, because the pointer from getenv may no longer hold
        // after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Empty when the variable was not set at all, which differs from being set to an empty text:
    // the first is unset again, the second is set back to empty.
    std::optional<std::string> old_;
};

}  // namespace

TEST(GameHost, HeadlessScriptWritesAScreenshotOfTheFrame) {
    struct Case {
        int width, height;
    };
    // Two heights at one width show that the picture follows the requested frame and not a fixed
    // size.
    for (Case c : {Case{640, 960}, Case{640, 1136}}) {
        const testsupport::TemporaryFolder folder("host-shot");
        const fs::path& dir = folder.path();
        const fs::path shot = dir / "a.png";
        ASSERT_EQ(runHeadless(dir, "wait 2\nshot " + shot.string() + "\nquit\n", c.width, c.height), 0);
        SDL_Surface* picture = IMG_Load(shot.string().c_str());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, c.width);
        EXPECT_EQ(picture->h, c.height);
        SDL_FreeSurface(picture);
        }
}

TEST(GameHost, ABadLineStopsTheRunWithStatusTwo) {
    const testsupport::TemporaryFolder folder("host-bad");
    const fs::path& dir = folder.path();
    // Three kinds of bad line give the same status: an unknown command, a missing argument, and a
    // well-formed command whose node does not exist.
    EXPECT_EQ(runHeadless(dir, "wait 1\nfly away\nwait 1\n"), 2);
    EXPECT_EQ(runHeadless(dir, "tap 10\n"), 2);
    EXPECT_EQ(runHeadless(dir, "tapnode 99/#7\n"), 2);
}

TEST(GameHost, SettleAsTheFirstCommandWaitsUntilTheTitleTakesTaps) {
    const testsupport::TemporaryFolder folder("host-settle");
    const fs::path dump = folder.path() / "state.json";
    const host::HostOptions options = optionsFor(folder.path(), "settle\ndump " + dump.string() + "\nquit\n");
    // Uses the game's full hooks, unlike runHeadless, which sets only the application.
    ASSERT_EQ(host::GameHost(options, host::GameHooks::ofTheGame()).run(), 0);
    const std::string state = readText(dump);
    EXPECT_NE(state.find("\"scene\":\"Title\""), std::string::npos) << state;
    const size_t time = state.find("\"time\":");
    ASSERT_NE(time, std::string::npos);
    // The 7 skips the characters of `"time":`, and atof stops at the first character after the
    // number. A time beyond both splash phases shows that settle did wait for them.
    EXPECT_GT(std::atof(state.c_str() + time + 7), Splash::showSeconds + Splash::fadeSeconds);
}

TEST(GameHost, WithoutADisplayAWindowedRunSaysSoInOneLineAndFailsWithOne) {
    const testsupport::TemporaryFolder folder("host-nodisplay");
    host::HostOptions options = optionsFor(folder.path(), "quit\n");
    options.headless = false;
    // All three variables can lead SDL to a video driver, so all are unset for the run and put
    // back when the test ends.
    const ScopedEnvironment display("DISPLAY", nullptr);
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    testsupport::LogCapture log;
    EXPECT_EQ(host::GameHost(options, host::GameHooks::ofTheGame()).run(), 1);
    const std::vector<engine::LogEntry> problems = log.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, "no-display");
    EXPECT_NE(problems[0].message.find("--headless"), std::string::npos) << problems[0].message;
}
