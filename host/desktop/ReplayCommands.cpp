/*
 * Supplies the built-in commands of a replay and the state snapshot that one of them writes. Each
 * command is a lambda handed to the ReplayRunner; it converts its text arguments, acts on the
 * harness, and returns an empty string or the reason it failed. The runner checks the argument
 * count before it calls a handler, which is why the handlers index their arguments without
 * checking. The snapshot starts with the engine's time and scene name, then passes through the
 * registered providers.
 */
#include "host/desktop/ReplayCommands.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "engine/backend/sdl/FramePixels.h"
#include "engine/core/Json.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"

namespace host {

namespace {

// Turns a compiler type name such as "N4host12ReplayRunnerE" into "host::ReplayRunner". If that
// fails, the raw name is returned, so the caller still gets something to print.
std::string demangle(const char* name) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must be released with free
    // and not delete.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

// Reads the arguments as numbers; false when one is not a number.
bool numbers(const ReplayCommand& command, std::vector<double>& out) {
    out.clear();
    for (const auto& arg : command.args) {
        double v = 0;
        if (!parseNumber(arg, v)) return false;
        out.push_back(v);
    }
    return true;
}

// Truncation means that a second dump to the same path replaces the first.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

engine::ValueMap StateDump::collect() const {
    engine::ValueMap state;
    state["time"] = engine::Value(engine::Director::getInstance().getTotalTime());
    state["scene"] = engine::Value(runningSceneName());
    for (const auto& provider : providers_) provider(state);
    return state;
}

std::string runningSceneName() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // A scene without children has no layer to name, and front() on an empty list would be
    // undefined.
    if (!scene || scene->getChildren().empty()) return "";
    const engine::Node* layer = scene->getChildren().front();
    // Dereferencing inside typeid asks for the object's actual class and not the pointer's
    // declared type; this relies on Node having virtual functions.
    return demangle(typeid(*layer).name());
}

// The handlers keep references to the runner, harness and dump, so all three must live as long as
// commands can run. readFrame is copied into its handler.
void registerBasicCommands(ReplayRunner& runner, engine::testing::Harness& harness,
                           const StateDump& dump, std::function<engine::FramePixels()> readFrame) {
    runner.registerCommand("wait", {1}, [&harness](const ReplayCommand& c) {
        std::vector<double> n;
        // A failed conversion is tested first, because n may then be empty and n[0] invalid.
        if (!numbers(c, n) || n[0] < 0) return std::string("expects seconds");
        harness.advance(n[0]);
        return std::string();
    });
    runner.registerCommand("tap", {2}, [&harness](const ReplayCommand& c) {
        std::vector<double> n;
        if (!numbers(c, n)) return std::string("expects X Y");
        harness.tap(engine::Vec2(static_cast<float>(n[0]), static_cast<float>(n[1])));
        return std::string();
    });
    runner.registerCommand("drag", {5}, [&harness](const ReplayCommand& c) {
        std::vector<double> n;
        // Only the duration has to be zero or more; coordinates may be negative.
        if (!numbers(c, n) || n[4] < 0) return std::string("expects X1 Y1 X2 Y2 SECONDS");
        harness.drag(engine::Vec2(static_cast<float>(n[0]), static_cast<float>(n[1])),
                     engine::Vec2(static_cast<float>(n[2]), static_cast<float>(n[3])), n[4]);
        return std::string();
    });
    runner.registerCommand("key", {1}, [&harness](const ReplayCommand& c) {
        if (c.args[0] != "back") return std::string("only 'key back' exists");
        harness.backKey();
        return std::string();
    });
    runner.registerCommand("tapnode", {1}, [&harness](const ReplayCommand& c) {
        engine::Node* node = harness.findNode(c.args[0]);
        if (!node) return "no node at " + c.args[0];
        // The box is taken to be in the parent's coordinates, so its centre is converted through
        // the parent and not the node itself. A box from (10, 20) to (30, 40) gives (20, 30)
        // before conversion. A node without a parent uses the centre as it is.
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        const engine::Node* parent = node->getParent();
        harness.tap(parent ? parent->convertToWorldSpace(centre) : centre);
        return std::string();
    });
    runner.registerCommand("shot", {1}, [readFrame](const ReplayCommand& c) {
        if (!readFrame().savePng(c.args[0])) return "cannot write " + c.args[0];
        return std::string();
    });
    runner.registerCommand("dump", {1}, [&dump](const ReplayCommand& c) {
        std::string text = engine::toJson(engine::Value(dump.collect()));
        text.push_back('\n');
        if (!writeText(c.args[0], text)) return "cannot write " + c.args[0];
        return std::string();
    });
    runner.registerCommand("quit", {0}, [&runner](const ReplayCommand&) {
        // This only sets a flag; the runner looks at it once the handler has returned, so the run
        // ends before the next command.
        runner.requestStop();
        return std::string();
    });
}

}  // namespace host
