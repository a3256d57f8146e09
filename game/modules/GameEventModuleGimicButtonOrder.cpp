/*
 * Collects button presses into a growing list of entries and starts an event once the end of that
 * list equals an accepted order. Each touch is matched to a button, joined to the last entry or
 * appended as a new one, and lit; the orders are checked once, after all touches of the event. The
 * time of the last press is shared by all instances, while the input belongs to one puzzle and is
 * cleared on show.
 */
#include "game/modules/GameEventModuleGimicButtonOrder.h"

#include <algorithm>
#include <limits>

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"

namespace Qv {

namespace {
// How long a pressed button stays lit in a puzzle that is not one-way.
constexpr float flashSeconds = 0.1f;
// A combined entry is the first button × chordBase + the second.
constexpr int chordBase = 100;
}  // namespace

GameEventModuleGimicButtonOrder* GameEventModuleGimicButtonOrder::create() {
    return engine::createWithInit<GameEventModuleGimicButtonOrder>();
}

void GameEventModuleGimicButtonOrder::show(int group, int gimicId) {
    // Cleared before the lookup, so a puzzle that fails to open leaves no old input either.
    enteredOrder.clear();
    if (!openPuzzle(group, gimicId)) return;
    for (size_t i = 0; i < def.reactButtons.size(); ++i) {
        const ReactButtonDef& button = def.reactButtons[i];
        addPiece(button.point, button.buttonId, normalLook, tagButtonStartFrom + button.buttonId,
                 DefGimicButtonOrder::columnReactButtons, i);
    }
    resume();
}

void GameEventModuleGimicButtonOrder::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches,
                                                            engine::Event*) {
    closeButtonTouchBegan(touches);
    bool handledInThisEvent = false;
    for (const engine::Touch* touch : touches) {
        if (!touch) continue;
        const engine::Sprite* sprite = getSpriteByPoint(convertToNodeSpace(touch->getLocation()));
        if (!sprite) continue;
        const int buttonId = sprite->getTag() - tagButtonStartFrom;
        // This leaves the whole method: later touches are dropped and the orders are not checked,
        // though presses entered earlier in the event stay.
        if (def.oneWay && std::find(enteredOrder.begin(), enteredOrder.end(), buttonId) != enteredOrder.end()) return;
        playSoundEffect();
        // Game time, so that a replay combines exactly the presses a player's fingers would.
        const double now = engine::Director::getInstance().getTotalTime();
        // A press 0.04 s after the last one joins its entry, one 0.06 s after starts a new one.
        // Both ways to a chord imply a non-empty input, which enter needs for back(); the
        // emptiness test also keeps a first press from joining one made in an earlier puzzle.
        const bool chord =
            handledInThisEvent || (now - lastButtonTappedTime <= tapEntryThreshold && !enteredOrder.empty());
        enter(buttonId, chord, now);
        light(buttonId);
        handledInThisEvent = true;
    }
    const int eventId = checkOrder();
    if (eventId >= 0) reportLaunch(eventId);
}

engine::Sprite* GameEventModuleGimicButtonOrder::getSpriteByPoint(engine::Vec2 point) const {
    for (const ReactButtonDef& button : def.reactButtons) {
        engine::Sprite* sprite = piece(tagButtonStartFrom + button.buttonId);
        if (hits(sprite, point)) return sprite;
    }
    return nullptr;
}

int GameEventModuleGimicButtonOrder::checkOrder() const {
    for (const ButtonOrderDef& order : def.buttonIdOrders) {
        const std::vector<int>& wanted = order.buttonIdOrder;
        // Comparing from the back lets wrong presses before the order go unpunished: the input 3,
        // 1, 2 satisfies the order 1, 2. The size test comes first so that the comparison cannot
        // run past the start of the input. An empty order matches any input.
        if (wanted.size() <= enteredOrder.size() &&
            std::equal(wanted.rbegin(), wanted.rend(), enteredOrder.rbegin()))
            return order.eventId;
    }
    return -1;
}

std::string GameEventModuleGimicButtonOrder::unsolvableReason() const {
    const auto isButton = [this](long long id) {
        return std::any_of(def.reactButtons.begin(), def.reactButtons.end(),
                           [id](const ReactButtonDef& button) { return button.buttonId == id; });
    };
    // An entry is one button, or a chord: the buttons of its base-100 digits, first to last.
    const auto canBeEntered = [&isButton](int entry) {
        // The entry 302 passes when it is itself a button id, or when 2 and then 3 both are. The
        // loop does not run for 0 or a negative entry, so the last line rejects those.
        if (isButton(entry)) return true;
        for (long long rest = entry; rest > 0; rest /= chordBase)
            if (!isButton(rest % chordBase)) return false;
        return entry > 0;
    };
    // One order that can be entered is enough for the puzzle to open.
    for (const ButtonOrderDef& order : def.buttonIdOrders)
        if (std::all_of(order.buttonIdOrder.begin(), order.buttonIdOrder.end(), canBeEntered)) return "";
    return def.buttonIdOrders.empty() ? "it accepts no order" : "every order names an entry no press of its buttons makes";
}

void GameEventModuleGimicButtonOrder::enter(int buttonId, bool chord, double now) {
    // Button 2 joined to the entry 3 gives 3 × 100 + 2 = 302, and button 4 after that gives 30204.
    // The product is formed in 64 bits so that the range check sees the true value.
    const long long combined = chord ? static_cast<long long>(enteredOrder.back()) * chordBase + buttonId : 0;
    // A chord of more fingers than an entry can hold starts a new entry.
    if (chord && combined <= std::numeric_limits<int>::max() && combined >= std::numeric_limits<int>::min())
        enteredOrder.back() = static_cast<int>(combined);
    else
        enteredOrder.push_back(buttonId);
    lastButtonTappedTime = now;
}

void GameEventModuleGimicButtonOrder::light(int buttonId) {
    const int tag = tagButtonStartFrom + buttonId;
    if (!def.oneWay) {
        flash(tag, buttonId, flashSeconds);
        return;
    }
    if (engine::Sprite* sprite = piece(tag)) {
        // A running animation could replace the lit frame set next. If the atlas has no lit frame,
        // the button keeps its present look.
        sprite->stopAllActions();
        if (engine::SpriteFrame* lit = frame(buttonId, pressedLook)) sprite->setSpriteFrame(lit);
    }
}

}  // namespace Qv
