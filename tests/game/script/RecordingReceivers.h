/*
 * Turns the calls a script makes on the stage, the floor, the item bar and the sound player into
 * lines of text that a test can compare as a whole. An override hands its arguments to
 * Recorder::add, which formats them through the text() overloads and appends one line to the log.
 * Receivers built on the same log keep the order of calls between them. Queries leave no line and
 * are answered by a constant or by a field the test sets. Two hooks of the stage let a test act
 * from inside a call.
 */
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"
#include "game/app/GameEventDelegate.h"
#include "game/app/GameEventFloorDelegate.h"
#include "game/app/GameEventItemDelegate.h"
#include "game/app/GameEventSoundDelegate.h"

// Stand-ins for the four receivers of the step executor. Each call is written to one shared
// log as its operation name followed by its arguments, so a test reads the order of the calls
// and the operands each one got.
namespace recording {

inline std::string text(int n) { return std::to_string(n); }
inline std::string text(unsigned int n) { return std::to_string(n); }
// An exact match for bool; without it the value would be promoted to int and logged as 1 or 0.
inline std::string text(bool b) { return b ? "true" : "false"; }
// Without this overload a C string would convert to bool and be logged as "true". Null is caught
// because a std::string must not be built from it.
inline std::string text(const char* s) { return s ? s : "(null)"; }
inline std::string text(float f) {
    char buffer[32];
    // %g drops trailing zeros, so 3.0f reads "3" and 0.5f reads "0.5", where std::to_string would
    // write "3.000000". It keeps six significant digits, so values that differ only beyond them
    // look the same in the log.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    return buffer;
}
inline std::string text(engine::Vec2 address) {
    return "(" + text(address.x) + "," + text(address.y) + ")";
}
inline std::string text(const std::vector<int>& list) {
    std::string joined = "[";
    // The comma goes before every element but the first: {1, 2, 3} gives "[1,2,3]" and an empty
    // list "[]". The brackets keep the list apart from the arguments that follow it.
    for (size_t i = 0; i < list.size(); ++i) joined += (i ? "," : "") + text(list[i]);
    return joined + "]";
}
inline std::string text(const engine::ValueVector& lines) {
    std::string joined;
    // Lines "a" and "b" give "a|b". An empty list gives empty text, so its log line ends in the
    // space that call() puts before an argument.
    for (const engine::Value& line : lines) joined += (joined.empty() ? "" : "|") + line.asString();
    return joined;
}

// "name a b c": the operation and its arguments.
template <class... Args>
std::string call(const char* name, const Args&... args) {
    // The fold over the comma operator works from left to right and puts one space before each
    // argument: "moveTo", 0 and (3,4) give "moveTo 0 (3,4)". With no arguments the line is the
    // bare name.
    std::string line = name;
    ((line += " " + text(args)), ...);
    return line;
}

using Log = std::vector<std::string>;

}  // namespace recording

// Writes the calls of one receiver to the shared log.
class Recorder {
protected:
    explicit Recorder(recording::Log& log) : log_(log) {}
    template <class... Args>
    void add(const char* name, const Args&... args) {
        log_.push_back(recording::call(name, args...));
    }

private:
    // A reference, so the log must outlive the receiver. ScriptFixture declares calls_ before its
    // receivers, which builds it first and destroys it last.
    recording::Log& log_;
};

// The stage; an engine node, as the real one, so that a fade can run on it.
class RecordingStage : public engine::Node, public Qv::GameEventDelegate, private Recorder {
public:
    explicit RecordingStage(recording::Log& log) : Recorder(log) {}

    // Run after a module has been opened, inside the call (a module may report at once).
    std::function<void(int responderId, int definition)> onShowModule;
    // Run when the floor is changed, inside the call (the stage ends the script there).
    std::function<void()> onChangeFloor;

    void achieve(char const* name, float percent) override { add("achieve", name, percent); }
    void assignResponder(unsigned int id) override { add("assignResponder", id); }
    void navigateToUrl(char const* url) override { add("navigateToUrl", url); }
    void showAdIntersticial() override { add("showAdIntersticial"); }
    void showAdVideo() override { add("showAdVideo"); }
    void txToTitle() override { add("txToTitle"); }
    void showCustomMessage(engine::ValueVector lines) override { add("showCustomMessage", lines); }
    void showResponderModule(int group, int id, int definition) override {
        add("showResponderModule", group, id, definition);
        // The line is logged before the hook runs, so calls made by a resume() inside the hook
        // stand after the opening that caused them. The test for a hook is needed because calling
        // an empty std::function throws.
        if (onShowModule) onShowModule(id, definition);
    }
    void showResponderModule(int id, int definition) override {
        // Two numbers here against three in the other overload, so the log shows whether the
        // script named a group. The hook gets the same two values from both.
        add("showResponderModule", id, definition);
        if (onShowModule) onShowModule(id, definition);
    }
    void hideResponderModule(int id) override { add("hideResponderModule", id); }
    void showAccessibleImageAsItem(int item) override { add("showAccessibleImageAsItem", item); }
    // No timer is started, so the test has to report the end of the wait itself, as
    // ScriptFixture::resume() does.
    void wait(float seconds) override { add("wait", seconds); }
    void changeFloor(unsigned int floor) override {
        add("changeFloor", floor);
        if (onChangeFloor) onChangeFloor();
    }
    // Written down only; the gold in the save is not changed by this receiver.
    void addGoldBy(int amount) override { add("addGoldBy", amount); }
    void addGoldTo(int amount) override { add("addGoldTo", amount); }
    void enterGameOver() override { add("enterGameOver"); }
    void enterCredit(int kind) override { add("enterCredit", kind); }

};

// Keeps no model of a floor: a moveTo or a transfer changes nothing that a later query could read.
// What a script can read back is the frame of an object, from frames, and the hero's object id,
// which is fixed at 0.
class RecordingFloor : public Qv::GameEventFloorDelegate, private Recorder {
public:
    explicit RecordingFloor(recording::Log& log) : Recorder(log) {}

    // The frame of every object is 0 unless the test sets it here.
    std::map<int, int> frames;

    int getObjectCurrentFrame(int object) override {
        // Looked up with find because operator[] would add an entry for each object asked about.
        const auto found = frames.find(object);
        return found == frames.end() ? 0 : found->second;
    }
    int getCurrentHeroObjectId() override { return 0; }
    void transfer(engine::Vec2 address) override { add("transfer", address); }
    void addParty(int object) override { add("addParty", object); }
    void removeParty(int object) override { add("removeParty", object); }
    // Nothing walks, so no end of the walk is reported; a script that waits for it stands still
    // until the test resumes it.
    void moveTo(int object, engine::Vec2 address) override { add("moveTo", object, address); }
    void moveBy(int object, engine::Vec2 offset) override { add("moveBy", object, offset); }
    void turn(int object, unsigned int direction) override { add("turn", object, direction); }
    void walk(int object) override { add("walk", object); }
    void jump(int object, float height) override { add("jump", object, height); }
    void shake(int object, unsigned int count) override { add("shake", object, count); }
    // The parameter frames hides the member of the same name, so the list logged is the one the
    // script passed.
    void animate(int object, std::vector<int> frames, int loops, float delay) override {
        add("animate", object, frames, loops, delay);
    }
    void runSpecificEffect(int effect, int argument) override {
        add("runSpecificEffect", effect, argument);
    }
    void runClearAction(int argument) override { add("runClearAction", argument); }
    void putAdditionalObjectWithObjectId(int object) override {
        add("putAdditionalObjectWithObjectId", object);
    }
    void removeObjectWithObjectId(int object) override { add("removeObjectWithObjectId", object); }
    // Delay comes before loops here, the reverse of animate. Frames {1, 2} with delay 0.5 and 3
    // loops on object 4 end in "4 [1,2] 0.5 3", while animate would write "4 [1,2] 3 0.5".
    void animateObjectWithObjectId(int object, std::vector<int> frames, float delay,
                                   int loops) override {
        add("animateObjectWithObjectId", object, frames, delay, loops);
    }
    // Does not write to frames: after a change of object 5 to frame 2, getObjectCurrentFrame(5)
    // still answers what the test set, or 0.
    void changeObjectFrameWithObjectId(int object, int frame) override {
        add("changeObjectFrameWithObjectId", object, frame);
    }
    void changeObjectZOrderWithObjectId(int object, int z) override {
        add("changeObjectZOrderWithObjectId", object, z);
    }
    void changeObjectPassibilityWithObjectId(int object, bool passable) override {
        add("changeObjectPassibilityWithObjectId", object, passable);
    }
    void changeObjectAddressWithObjectId(int object, engine::Vec2 address) override {
        add("changeObjectAddressWithObjectId", object, address);
    }

};

// Adding and removing leave selectedItemId alone, so removing the selected item does not end the
// selection; a test that needs that sets the field itself.
class RecordingItemBar : public Qv::GameEventItemDelegate, private Recorder {
public:
    explicit RecordingItemBar(recording::Log& log) : Recorder(log) {}

    // What getSelectedItemId answers.
    int selectedItemId = -1;

    int getSelectedItemId() override { return selectedItemId; }
    void addItem(int item) override { add("addItem", item); }
    void removeItem(int item) override { add("removeItem", item); }
};

// The sound player; writes "stage" for the node of a fade when it is the given stage.
class RecordingSoundPlayer : public Qv::GameEventSoundDelegate, private Recorder {
public:
    RecordingSoundPlayer(recording::Log& log, const engine::Node* stage)
        : Recorder(log), stage_(stage) {}

    void playSE(unsigned int n) override { add("playSE", n); }
    void playBGM(unsigned int n) override { add("playBGM", n); }
    void playBackBGM() override { add("playBackBGM"); }
    void pause() override { add("pause"); }
    void resume() override { add("resume"); }
    // Only the call is logged. No fade runs on the node, and the volume and the current piece are
    // not modelled.
    void fadeInBGM(engine::Node* node, unsigned int n, float seconds) override {
        add("fadeInBGM", nodeName(node), n, seconds);
    }
    void fadeOutBGM(engine::Node* node, float seconds) override {
        add("fadeOutBGM", nodeName(node), seconds);
    }
    void repeatSE(engine::Node* node, unsigned int n, float interval) override {
        add("repeatSE", nodeName(node), n, interval);
    }
    void stopBGM() override { add("stopBGM"); }
    void stopSE() override { add("stopSE"); }

private:
    const char* nodeName(const engine::Node* node) const {
        // Addresses differ from run to run, so the node is logged by its role. Only the pointer is
        // compared and the node is never read.
        return node == nullptr ? "null" : node == stage_ ? "stage" : "other";
    }
    const engine::Node* stage_;
};
