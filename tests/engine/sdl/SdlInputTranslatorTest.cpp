/*
 * Feeds hand-built SDL events to an SdlInputTranslator and compares the engine events it appends
 * to a list. The translator remembers things between events, such as a press in progress, so the
 * tests are about sequences and each one starts with a new translator. Positions pass through a
 * FrameFit, which turns window positions into frame pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/SdlInputTranslator.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}
SDL_Event down(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, button);
}
SDL_Event up(int x, int y) { return mouseButton(SDL_MOUSEBUTTONUP, x, y); }
SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}
SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    return event;
}
SDL_Event window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}
SDL_Event quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// Events without a position, such as BackKey or Quit, keep the zeros here, and the comparison then
// requires zeros from the translator too.
struct Expected {
    Type type;
    float x = 0;
    float y = 0;
};

TEST(SdlInputTranslatorTest, EventSequencesGiveTheEngineEvents) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<Expected> expected;
    };
    // A cancel carries the last known position: (12, 22) after a motion, (10, 20) if the pointer
    // never moved. Minimising during a press cancels the touch before Background is reported.
    // Repeated minimise or restore events, and a restore with no minimise before it, add nothing.
    // A window close followed by SDL's own quit event gives a single Quit.
    const std::vector<Case> cases = {
        {"press, drag, release",
         {down(10, 20), motion(15, 25), motion(16, 26), up(17, 27)},
         {{Type::TouchBegan, 10, 20}, {Type::TouchMoved, 15, 25}, {Type::TouchMoved, 16, 26},
          {Type::TouchEnded, 17, 27}}},
        {"motion and release without a press", {motion(5, 5), up(5, 5)}, {}},
        {"other buttons", {down(5, 5, SDL_BUTTON_RIGHT), motion(6, 6)}, {}},
        {"focus lost mid-press cancels; the release is then ignored",
         {down(10, 20), motion(12, 22), window(SDL_WINDOWEVENT_FOCUS_LOST), up(12, 22)},
         {{Type::TouchBegan, 10, 20}, {Type::TouchMoved, 12, 22}, {Type::TouchCancelled, 12, 22}}},
        {"pointer leaving mid-press cancels",
         {down(10, 20), window(SDL_WINDOWEVENT_LEAVE), motion(30, 30)},
         {{Type::TouchBegan, 10, 20}, {Type::TouchCancelled, 10, 20}}},
        {"leaving or losing focus without a press", {window(SDL_WINDOWEVENT_LEAVE),
          window(SDL_WINDOWEVENT_FOCUS_LOST)}, {}},
        {"Esc and Backspace released are the back key",
         {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
          key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_BACKSPACE),
          key(SDL_KEYUP, SDLK_a)},
         {{Type::BackKey}, {Type::BackKey}}},
        {"minimise and restore",
         {window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_RESTORED)},
         {{Type::Background}, {Type::Foreground}}},
        {"minimised mid-press", {down(1, 2), window(SDL_WINDOWEVENT_MINIMIZED)},
         {{Type::TouchBegan, 1, 2}, {Type::TouchCancelled, 1, 2}, {Type::Background}}},
        {"closing the window is one quit",
         {window(SDL_WINDOWEVENT_CLOSE), quit()}, {{Type::Quit}}},
    };
    // Window and frame are equal in size, so the expected positions are simply the window
    // positions.
    const FrameFit sameSize(640, 960, 640, 960);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlInputTranslator translator;
        std::vector<InputEvent> got;
        // Each call appends to the same list, which may grow by none, one or more events.
        for (const SDL_Event& event : c.events) translator.translate(event, sameSize, got);
        // Stops the test on a wrong count, so the loop below cannot index past the shorter list.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, c.expected[i].type) << "event " << i;
            // The mouse acts as a single finger, so the id is 0 throughout.
            EXPECT_EQ(got[i].touchId, 0);
            EXPECT_FLOAT_EQ(got[i].pixelX, c.expected[i].x) << "event " << i;
            EXPECT_FLOAT_EQ(got[i].pixelY, c.expected[i].y) << "event " << i;
        }
    }
}

TEST(SdlInputTranslatorTest, TouchPositionsGoThroughTheLetterbox) {
    // A 640x960 frame shown at half size in a wide window: borders of 160 on either side.
    const FrameFit fit(640, 480, 640, 960);
    SdlInputTranslator translator;
    std::vector<InputEvent> got;
    // The left border is 160 and the scale 0.5: (165 - 160) / 0.5 = 10 across and 10 / 0.5 = 20
    // down.
    translator.translate(down(165, 10), fit, got);
    // The far corner of the shown frame: (480 - 160) / 0.5 = 640 and 480 / 0.5 = 960, the full
    // frame size.
    translator.translate(up(480, 480), fit, got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0].pixelX, 10);
    EXPECT_FLOAT_EQ(got[0].pixelY, 20);
    EXPECT_FLOAT_EQ(got[1].pixelX, 640);
    EXPECT_FLOAT_EQ(got[1].pixelY, 960);
    // The release must also end the press the translator remembers.
    EXPECT_FALSE(translator.isTouching());
}

}  // namespace
}  // namespace engine
