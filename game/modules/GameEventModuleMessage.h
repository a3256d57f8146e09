#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/nodes/Label.h"
#include "game/app/Respondable.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace Qv {

// The message window: a box at the bottom of the screen in which the lines of a message are
// revealed one three-byte character every 0.05 s, three lines a page, with a click per
// character and a bobbing arrow when another page follows. It reports once the player has
// tapped past the last page; the script closes it.
class GameEventModuleMessage : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagBg = 1;
    static constexpr int tagPrompt = 2;
    static constexpr const char* bgFile = "event_message_bg.png";
    // The message window's bottom edge and height in points (the height of bgFile).
    static constexpr float windowBottom = 50;
    static constexpr float windowHeight = 96;
    static constexpr const char* soundFile = "se_message.mp3";
    static constexpr int linesPerPage = 3;
    static constexpr float secondsPerCharacter = 0.05f;
    static constexpr float cellSize = 20;
    static constexpr float fontSize = 16;

    // A hidden window; null when it cannot be built.
    static GameEventModuleMessage* create();
    bool init() override;

    // Opens the window on message `messageId` of the file "message_<group>.plist"; a missing
    // file or number reports at once and lays out nothing.
    void show(int group, int messageId) override;
    // Opens the window on one page of lines (strings) given by the caller.
    void showCustomeLines(engine::ValueVector lines);
    // Closes the window and removes its characters.
    void dismiss() override;
    // A tap anywhere: completes the page being revealed, turns the page, or reports the end.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}

    int messageId = 0;
    int group = 0;
    // The character labels of the page on screen, in creation order (children of the window).
    std::vector<engine::Label*> charLabels;
    // Lines laid out so far, counting the page on screen.
    unsigned int shownLineCount = 0;
    int lineCount = 0;
    // Characters of the page are still being revealed.
    bool isPlaying = false;

private:
    // Lays out the next page of the message; false (after reporting) when it cannot be found.
    bool showLines();
    // Lays out one line; `letter` counts the characters of the page and sets their delays.
    void showLine(const std::string& text, int& letter);
    void clearLines();
    void fastForward();
    void onMessageCompleted(engine::Node* sender);
    void playSound(engine::Node* sender);
    bool endsPage() const;
};

}  // namespace Qv
