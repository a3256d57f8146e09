/*
 * Lays out the buttons and panels of a puzzle and moves the panels when a button is tapped. show
 * fills panelValues in step with def.panels; a tap then runs through buttonAt, advancePanels and
 * checkPattern in that order, so the check sees the panels after the move. A button's
 * panelChangeDistance uses the same panel order.
 */
#include "game/modules/GameEventModuleGimicInteractiveButtons.h"

#include <algorithm>
#include <string>

#include "engine/core/CreateWithInit.h"

namespace Qv {

GameEventModuleGimicInteractiveButtons* GameEventModuleGimicInteractiveButtons::create() {
    return engine::createWithInit<GameEventModuleGimicInteractiveButtons>();
}

void GameEventModuleGimicInteractiveButtons::show(int group, int gimicId) {
    panelValues.clear();
    if (!openPuzzle(group, gimicId)) return;
    for (size_t i = 0; i < def.buttons.size(); ++i) {
        const InteractiveButtonDef& button = def.buttons[i];
        // Button tags start at 500 and panel tags at 100, so panel ids must stay below 400 for
        // piece() to tell the two kinds apart.
        addPiece(button.point, button.buttonId, normalLook, tagButtonsStartFrom + button.buttonId,
                 DefGimicInteractiveButtons::columnButtons, i);
    }
    for (size_t k = 0; k < def.panels.size(); ++k) {
        const InteractivePanelDef& panel = def.panels[k];
        panelValues.push_back(panel.defaultPattern);
        addPiece(panel.point, panel.panelId, std::to_string(panel.defaultPattern), tagPanelsStartFrom + panel.panelId,
                 DefGimicInteractiveButtons::columnPanels, k);
    }
    resume();
}

void GameEventModuleGimicInteractiveButtons::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches,
                                                                   engine::Event*) {
    const std::optional<engine::Vec2> point = closeButtonTouchBegan(touches);
    if (!point) return;
    // Points into def.buttons, so it holds only while def is unchanged; its last use comes before
    // reportLaunch.
    const InteractiveButtonDef* button = buttonAt(*point);
    if (!button) return;
    playSoundEffect();
    flash(tagButtonsStartFrom + button->buttonId, button->buttonId, flashDuration);
    advancePanels(*button);
    const int eventId = checkPattern();
    if (eventId >= 0) reportLaunch(eventId);
}

int GameEventModuleGimicInteractiveButtons::checkPattern() const {
    return firstMatchingEvent(def.patterns, &PatternDef::pattern, panelValues);
}

const InteractiveButtonDef* GameEventModuleGimicInteractiveButtons::buttonAt(engine::Vec2 point) const {
    for (const InteractiveButtonDef& button : def.buttons)
        if (hits(piece(tagButtonsStartFrom + button.buttonId), point)) return &button;
    return nullptr;
}

void GameEventModuleGimicInteractiveButtons::advancePanels(const InteractiveButtonDef& button) {
    // The shorter list decides: with three panels and two distances the third panel stays still,
    // and surplus distances are ignored.
    const size_t count = std::min(panelValues.size(), button.panelChangeDistance.size());
    for (size_t k = 0; k < count; ++k) {
        const int distance = button.panelChangeDistance[k];
        if (distance == 0) continue;
        const InteractivePanelDef& panel = def.panels[k];
        // With patterns 4, a panel at 3 and a distance of 2 give 5, which wraps to 1.
        const long long sum = static_cast<long long>(panelValues[k]) + distance;
        panelValues[k] = static_cast<int>(sum >= panel.patterns ? sum - panel.patterns : sum);
        // The value has already moved, so a panel without a sprite still counts in checkPattern.
        if (engine::Sprite* sprite = piece(tagPanelsStartFrom + panel.panelId))
            sprite->setSpriteFrame(frame(panel.panelId, std::to_string(panelValues[k])));
    }
}

}  // namespace Qv
