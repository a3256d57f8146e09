#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "game/app/GameApplication.h"
#include "tests/host/FreshDir.h"
#include "host/desktop/GameHost.h"

namespace fs = std::filesystem;

namespace {

// Runs the desktop host headless, in this process, on a script; gives its exit status.
int runHeadless(const fs::path& dir, const std::string& script, int width = 640, int height = 960) {
    std::ofstream(dir / "script.txt") << script;
    host::HostOptions options;
    options.headless = true;
    options.frameWidth = width;
    options.frameHeight = height;
    options.dataDir = (dir / "data").string();
    options.scriptFile = (dir / "script.txt").string();
    options.resourceDir = KELVARO_RESOURCE_DIR;
    host::GameHooks hooks;
    hooks.createApplication = [] { return std::make_unique<Qv::GameApplication>(); };
    return host::GameHost(options, hooks).run();
}

}  // namespace

TEST(GameHost, HeadlessScriptWritesAScreenshotOfTheFrame) {
    struct Case {
        int width, height;
    };
    for (Case c : {Case{640, 960}, Case{640, 1136}}) {
        fs::path dir = hosttest::freshDir("host-shot");
        const fs::path shot = dir / "a.png";
        ASSERT_EQ(runHeadless(dir, "wait 2\nshot " + shot.string() + "\nquit\n", c.width, c.height), 0);
        SDL_Surface* picture = IMG_Load(shot.string().c_str());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, c.width);
        EXPECT_EQ(picture->h, c.height);
        SDL_FreeSurface(picture);
        fs::remove_all(dir);
    }
}

TEST(GameHost, ABadLineStopsTheRunWithStatusTwo) {
    fs::path dir = hosttest::freshDir("host-bad");
    EXPECT_EQ(runHeadless(dir, "wait 1\nfly away\nwait 1\n"), 2);
    EXPECT_EQ(runHeadless(dir, "tap 10\n"), 2);
    EXPECT_EQ(runHeadless(dir, "tapnode 99/#7\n"), 2);
    fs::remove_all(dir);
}
