#pragma once

#include <string>
#include <vector>

#include "game/modules/DefGimicButtonOrder.h"
#include "game/modules/GameEventModuleGimicAbstract.h"

namespace Qv {

// The lock opened by pressing buttons in the right order. Every press lights its button and
// is appended to the input; presses in one touch event, or within tapEntryThreshold of the
// previous one, are combined into one entry (first × 100 + second), so an order may ask for
// chords. As soon as the input ends with an accepted order, that order's event starts. In a
// one-way puzzle each button counts once and stays lit. The close button abandons the puzzle
// with its cancel event.
class GameEventModuleGimicButtonOrder
    : public GameEventModuleGimicAbstract<DefGimicButtonOrder, GimicButtonOrderDef> {
public:
    // A button sprite's tag is tagButtonStartFrom + its buttonId.
    static constexpr int tagButtonStartFrom = 100;
    // Presses closer together than this (seconds) make one entry.
    static constexpr float tapEntryThreshold = 0.05f;
    // When the last press of any instance was accepted, in seconds of game time; 0 at start.
    static inline double lastButtonTappedTime = 0;

    // A hidden puzzle; null when it cannot be built.
    static GameEventModuleGimicButtonOrder* create();

    // Opens puzzle `gimicId` of "gimic_button_order_<group>.plist" with every button unlit and
    // an empty input; one the file lacks closes the module without a report.
    void show(int group, int gimicId) override;
    // Every touch of the event on a button enters it; then the orders are checked (also when
    // no button was hit). In a one-way puzzle a button already entered ends the operation.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The button sprite whose box holds the point, trying them in file order; null if none.
    engine::Sprite* getSpriteByPoint(engine::Vec2 point) const;
    // The eventId of the first order, in file order, that ends the input; −1 if none does.
    int checkOrder() const;

    // The input since the puzzle opened.
    std::vector<int> enteredOrder;

protected:
    // Every order names an entry that no press or chord of the buttons makes.
    std::string unsolvableReason() const override;

private:
    // Enters button `buttonId` at game time `now`, combining it with the last entry when
    // `chord` is true.
    void enter(int buttonId, bool chord, double now);
    // Lights the button: for good in a one-way puzzle, else for a moment.
    void light(int buttonId);
};

}  // namespace Qv
