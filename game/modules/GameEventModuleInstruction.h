#pragma once

#include <vector>

#include "game/app/Respondable.h"
#include "game/hud/InstructionPanel.h"
#include "game/modules/GameEventModuleAbstract.h"
#include "game/script/GameSharedEvent.h"

namespace Qv {

// The stage's instruction pages: a panel of pages turned by tapping the page, with a row of
// page marks and a close button. A touch on the close button, or a tap on the last page, asks
// for the closing event at once.
class GameEventModuleInstruction : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int maxPage = 2;
    static constexpr int eventIdShow = GameSharedEvent::instructionShown;
    static constexpr int eventIdClose = GameSharedEvent::instructionClosed;
    static constexpr int tagClose = 1;
    static constexpr int tagPageStartFrom = 100;
    static constexpr int tagNavigatorStartFrom = 200;

    // Hidden pages on page 1; null when they cannot be built.
    static GameEventModuleInstruction* create();
    bool init() override;

    // Opens the pages on page 1 with the close button in its normal look; both arguments are
    // ignored.
    void show(int group, int definition) override;
    // Hides the pages.
    void dismiss() override;
    // A touch on the close button reports the closing event; a touch on the page turns it.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    // The end of a touch puts the close button back; after a close press it hides the pages.
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Turns to the next page; on the last page closes the pages and reports the closing event.
    void next();

    // The page on screen, from 1.
    unsigned int currentPage = 1;
    bool closePressed = false;

private:
    void releaseClose();

    InstructionPanel panel;
};

}  // namespace Qv
