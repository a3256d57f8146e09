#include "host/desktop/GameReplayCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "game/app/GameProbe.h"
#include "game/floor/FloorRegistry.h"
#include "game/persistence/NewSave.h"
#include "game/scenes/Stage.h"
#include "host/desktop/ArrivalSave.h"
#include "host/desktop/ReplayCommands.h"
#include "host/desktop/ReplayScript.h"

namespace host {

namespace {

using engine::Vec2;
using Qv::GameProbe;

constexpr double defaultSettleSeconds = 30;
constexpr int maxReadTaps = 500;

bool integerArgument(const ReplayCommand& command, size_t index, int& out) {
    double number = 0;
    if (index >= command.args.size() || !parseNumber(command.args[index], number) || number != std::floor(number))
        return false;
    out = static_cast<int>(number);
    return true;
}

Vec2 centreOf(const engine::Rect& box) { return {box.getMidX(), box.getMidY()}; }

std::string addressText(Vec2 address) {
    std::string text = "(";  // built by appending: GCC 12 misreports "(" + std::string as overlapping
    text += std::to_string(static_cast<int>(address.x)) + ", " + std::to_string(static_cast<int>(address.y)) + ")";
    return text;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

std::string settle(engine::testing::Harness& harness, double seconds) {
    const double end = engine::Director::getInstance().getTotalTime() + seconds;
    while (!GameProbe::waitsForPlayer()) {
        if (engine::Director::getInstance().getTotalTime() >= end)
            return "nothing waits for the player after " + secondsText(seconds) + " s";
        harness.step();
    }
    return "";
}

std::string tapObject(engine::testing::Harness& harness, int objectId) {
    if (!GameProbe::onStage()) return "not on the stage";
    const std::optional<GameProbe::Object> object = GameProbe::object(objectId);
    if (!object) return "object " + std::to_string(objectId) + " is not on the floor";
    if (!object->onScreen)
        return "object " + std::to_string(objectId) + " at " + addressText(object->address) + " is off screen";
    harness.tap(object->screenPoint);
    return "";
}

std::string tapEvent(engine::testing::Harness& harness, int eventId) {
    if (!GameProbe::onStage()) return "not on the stage";
    for (const GameProbe::Object& object : GameProbe::objects()) {
        if (object.eventId != eventId || !object.onScreen) continue;
        harness.tap(object.screenPoint);
        return "";
    }
    return "no object on screen has event " + std::to_string(eventId);
}

std::string tapItem(engine::testing::Harness& harness, int itemId) {
    const std::optional<float> barBottom = GameProbe::itemBarBottom();
    if (!barBottom) return "not on the stage";
    if (!GameProbe::itemBox(itemId)) {
        const bool held = GameProbe::holdsItem(itemId);
        return "item " + std::to_string(itemId) + (held ? " is held but not shown in the item bar" : " is not held");
    }
    // Scroll with drags along the bar's lower edge, below the pictures, so no drag is a tap.
    const float width = engine::Director::getInstance().getVisibleSize().width;
    const float y = *barBottom + 1;
    for (int drag = 0; drag < 100; ++drag) {
        const std::optional<engine::Rect> box = GameProbe::itemBox(itemId);
        if (!box) break;
        if (box->getMinX() >= 0 && box->getMaxX() <= width) {
            harness.tap(centreOf(*box));
            return "";
        }
        const float wanted = box->getMinX() < 0 ? -box->getMinX() : width - box->getMaxX();
        const float shift = std::clamp(wanted, -(width - 2), width - 2);
        const Vec2 from(shift < 0 ? width - 1 : 1, y);
        harness.drag(from, from + Vec2(shift, 0), 0.2);
    }
    return "item " + std::to_string(itemId) + " cannot be scrolled on screen";
}

std::string tapSpot(engine::testing::Harness& harness, int eventId) {
    if (!GameProbe::isPictureOpen()) return "no tappable picture is open";
    const std::optional<Vec2> point = GameProbe::spotPoint(eventId);
    if (!point) return "the open picture has no spot with event " + std::to_string(eventId);
    harness.tap(*point);
    return "";
}

// Taps through the message window and still pictures until something else waits.
std::string read(engine::testing::Harness& harness) {
    for (int taps = 0;; ++taps) {
        const std::string settled = settle(harness, defaultSettleSeconds);
        if (!settled.empty()) return settled;
        if (!GameProbe::isReading()) return "";
        if (taps == maxReadTaps) return "still reading after " + std::to_string(maxReadTaps) + " taps";
        // The middle of the floor band: above the item bar, below the top bar.
        harness.tap(centreOf(GameProbe::floorBand()));
    }
}

// Registers a command taking one whole-number argument.
void registerIntegerCommand(ReplayRunner& runner, const std::string& name, const char* expects,
                            std::function<std::string(int)> carryOut) {
    runner.registerCommand(name, {1}, [expects, carryOut](const ReplayCommand& command) {
        int value = 0;
        if (!integerArgument(command, 0, value)) return std::string("expects ") + expects;
        return carryOut(value);
    });
}

}  // namespace

void registerGameReplayCommands(ReplayRunner& runner, engine::testing::Harness& harness, StateDump& dump) {
    registerIntegerCommand(runner, "tapobj", "an object id", [&harness](int id) { return tapObject(harness, id); });
    registerIntegerCommand(runner, "tapevent", "an event id", [&harness](int id) { return tapEvent(harness, id); });
    registerIntegerCommand(runner, "tapitem", "an item id", [&harness](int id) { return tapItem(harness, id); });
    registerIntegerCommand(runner, "tapspot", "an event id", [&harness](int id) { return tapSpot(harness, id); });
    runner.registerCommand("settle", {0, 1}, [&harness](const ReplayCommand& command) {
        double seconds = defaultSettleSeconds;
        if (!command.args.empty() && (!parseNumber(command.args[0], seconds) || seconds < 0))
            return std::string("expects seconds");
        return settle(harness, seconds);
    });
    runner.registerCommand("read", {0}, [&harness](const ReplayCommand&) { return read(harness); });
    dump.addProvider([](engine::ValueMap& state) {
        for (auto& [key, value] : GameProbe::state()) state[key] = std::move(value);
    });
}

void startOnStage(int floor) {
    if (Qv::NewSave::createIfNeeded()) applyArrivalSave(floor);
    if (floor < 1 || !Qv::FloorRegistry::contains(floor)) {
        engine::logError("no-floor", "--stage " + std::to_string(floor) + ": there is no such floor");
        return;
    }
    if (engine::Scene* stage = Stage::createScene(static_cast<unsigned int>(floor)))
        engine::Director::getInstance().replaceScene(stage);
}

}  // namespace host
