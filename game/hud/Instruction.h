#pragma once

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"
#include "game/app/InstructionDelegate.h"
#include "game/hud/InstructionPanel.h"

namespace Qv {

// The title's overlay that explains how to play: one picture page at a time over a panel, a
// row of page dots, a bobbing arrow and a close button. A tap on the page turns to the next
// one; a tap on the last page, or on the close button, removes the overlay and tells the owner.
class Instruction : public engine::Layer {
public:
    static constexpr int maxPage = 2;
    static constexpr int tagMenu = 1;
    static constexpr int tagPageStartFrom = 100;
    static constexpr int tagNavigatorStartFrom = 200;

    // The overlay on page 1; null when it cannot be built.
    static Instruction* create();
    bool init() override;

    // The page items' call-back: turns to the next page, or closes the overlay on the last one.
    void next(engine::Ref* sender);
    // The close button's call-back: tells the delegate, then removes the overlay.
    void dismiss(engine::Ref* sender);

    // The page on screen, from 1.
    int currentPage = 1;
    // Told when the overlay closes; not owned, may be null.
    InstructionDelegate* delegate = nullptr;

private:
    InstructionPanel panel;
};

}  // namespace Qv
