/*
 * Checks the SDL window in two modes, headless and windowed, by drawing known colours and reading
 * the pixels back. The headless tests draw a list, take the frame with readFrame and write it as a
 * PNG, which is loaded again through SDL_image. The windowed tests run on a fixture that forces
 * software drawing through SDL hints. They push synthetic SDL events and poll an SdlEventPump,
 * which maps window positions to frame positions and handles the fullscreen key. Each of them
 * polls once before its own event, so that start-up events don't mix with it.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "HeadlessFrame.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A temporary folder that lives as long as the object. The process id in its name keeps test
// processes running at the same time apart, and the destructor deletes the folder with its
// contents.
class ScratchDir {
public:
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("sdlwindow-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

TEST(SdlWindowTest, HeadlessPaintsWithTheSoftwareRenderer) {
    auto window = SdlWindow::create({.frameWidth = 32, .frameHeight = 48, .headless = true});
    ASSERT_NE(window, nullptr);
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(window->getSdlRenderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");
    int width = 0;
    int height = 0;
    SDL_QueryTexture(window->getFrameTarget(), nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 48);
}

TEST(SdlWindowTest, ScreenshotIsAPngOfTheFrame) {
    auto window = SdlWindow::create({.frameWidth = 40, .frameHeight = 30, .headless = true});
    ASSERT_NE(window, nullptr);
    DrawList list;
    list.viewport = {40, 30, 1, 1, 0, 0};
    list.clearColor = {10, 200, 30, 255};
    // The y axis of the draw list points up: y from 15 to 30 is the upper half of the 30-pixel
    // frame, while rows in the PNG count down from the top. Row 5 is therefore red and row 25
    // keeps the clear colour, so a flipped screenshot fails.
    const DrawVertex top[4] = {{{0, 15}, kRed, {}}, {{40, 15}, kRed, {}}, {{40, 30}, kRed, {}},
                               {{0, 30}, kRed, {}}};
    list.addQuad(nullptr, top);
    window->drawFrame(list);
    window->present();  // headless: leaves the frame as it is

    const ScratchDir dir;
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(window->readFrame().savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order as red, green, blue, alpha on any endianness, whatever format
    // the loader chose. The pixel lambda depends on this when it indexes bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 40);
    EXPECT_EQ(rgba->h, 30);
    auto pixel = [&](int x, int y) {
        // Rows are pitch bytes apart, which can be more than width * 4 because of padding.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        return Color4B{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    EXPECT_EQ(pixel(20, 5), kRed);                         // the top half of the frame
    EXPECT_EQ(pixel(20, 25), (Color4B{10, 200, 30, 255}));  // the clear colour below
    SDL_FreeSurface(rgba);
}

TEST(SdlWindowTest, ScreenshotIntoAMissingFolderFailsWithTheFileNamed) {
    auto window = SdlWindow::create({.frameWidth = 8, .frameHeight = 8, .headless = true});
    ASSERT_NE(window, nullptr);
    std::string logged;
    // The sink writes to a local string, so it is removed before that string goes out of scope.
    const int sink = Log::addSink([&](const LogEntry& entry) { logged += entry.message; });
    const std::string path = "/nonexistent-folder/shot.png";
    EXPECT_FALSE(window->readFrame().savePng(path));
    Log::removeSink(sink);
    EXPECT_NE(logged.find(path), std::string::npos);
}

// Windowed mode under the offscreen driver, drawn in software so that no GL driver is loaded
// (those leak when they are unloaded).
class WindowedSdlWindowTest : public ::testing::Test {
protected:
    // SDL reads these hints when the renderer and window surface are made, so they must be set
    // before a test body creates its window.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Hints are global to the process; resetting them keeps the choice from reaching tests outside
    // this fixture.
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
};

// A 640x960 frame in a 1280x960 window: 320-pixel borders left and right.
TEST_F(WindowedSdlWindowTest, FrameIsShownLetterboxedAndClicksMapBack) {
    auto window = SdlWindow::create(
        {.frameWidth = 640, .frameHeight = 960, .windowWidth = 1280, .windowHeight = 960});
    ASSERT_NE(window, nullptr);
    SdlEventPump pump(*window);
    pump.poll();  // the window's own start-up events

    DrawList list;
    list.viewport = {640, 960, 1, 1, 0, 0};
    list.clearColor = kRed;
    window->drawFrame(list);
    window->present();
    // The software renderer draws to the window surface, so this surface holds what the window
    // shows, borders included.
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_RenderGetWindow(window->getSdlRenderer()));
    ASSERT_NE(shown, nullptr);
    auto shownPixel = [&](int x, int y) {
        Uint8 r, g, b;
        const auto* row = static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * shown->format->BytesPerPixel),
                   shown->format, &r, &g, &b);
        // A window surface may have no alpha channel, so alpha is filled in as 255 to compare with
        // the opaque colours.
        return Color4B{r, g, b, 255};
    };
    // The scale is min(1280 / 640, 960 / 960) = 1, so the frame covers x from 320 to 959. 330 and
    // 950 lie just inside it; 100 and 1180 lie in the borders.
    EXPECT_EQ(shownPixel(100, 480), kBlack);
    EXPECT_EQ(shownPixel(330, 480), kRed);
    EXPECT_EQ(shownPixel(950, 480), kRed);
    EXPECT_EQ(shownPixel(1180, 480), kBlack);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // Window x 330 less the 320-pixel border gives frame x 10; y stays 20, as there is no border
    // above.
    press.button.x = 330;
    press.button.y = 20;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    const std::vector<InputEvent> events = pump.poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::TouchBegan);
    EXPECT_FLOAT_EQ(events[0].pixelX, 10);
    EXPECT_FLOAT_EQ(events[0].pixelY, 20);
}

TEST_F(WindowedSdlWindowTest, F11TogglesFullscreenAndIsNoInput) {
    auto window = SdlWindow::create({.frameWidth = 64, .frameHeight = 96});
    ASSERT_NE(window, nullptr);
    SdlEventPump pump(*window);
    pump.poll();
    SDL_Window* sdlWindow = SDL_RenderGetWindow(window->getSdlRenderer());
    const bool before = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0;

    SDL_Event f11{};
    f11.type = SDL_KEYUP;
    f11.key.keysym.sym = SDLK_F11;
    ASSERT_EQ(SDL_PushEvent(&f11), 1);
    // The toggle happens inside poll, so the flags are read again only after this loop.
    for (const InputEvent& event : pump.poll())
        EXPECT_NE(event.type, InputEvent::Type::BackKey);
    EXPECT_NE((SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0, before);
}

}  // namespace
}  // namespace engine
