/*
 * Builds the lock's wheels as sprites and turns them on taps. show fills wheelValues in step with
 * def.reactCodes, and respondOnTouchesBegan walks both by the same index, so a wheel's value,
 * definition and sprite belong together. A turn ends in checkCode, and a match goes to
 * reportLaunch.
 */
#include "game/modules/GameEventModuleGimicCodeBreak.h"

#include <string>

#include "engine/core/CreateWithInit.h"

namespace Qv {

GameEventModuleGimicCodeBreak* GameEventModuleGimicCodeBreak::create() {
    return engine::createWithInit<GameEventModuleGimicCodeBreak>();
}

void GameEventModuleGimicCodeBreak::show(int group, int gimicId) {
    // Cleared before openPuzzle, so a lock that fails to open leaves no wheels for a tap to walk.
    wheelValues.clear();
    if (!openPuzzle(group, gimicId)) return;
    for (size_t k = 0; k < def.reactCodes.size(); ++k) {
        const ReactCodeDef& wheel = def.reactCodes[k];
        wheelValues.push_back(wheel.defaultPattern);
        addPiece(wheel.point, wheel.buttonId, std::to_string(wheel.defaultPattern), tagButtonStartFrom + wheel.buttonId,
                 DefGimicCodeBreak::columnReactCodes, k);
    }
    resume();
}

void GameEventModuleGimicCodeBreak::respondOnTouchesBegan(const std::vector<engine::Touch*>& touches,
                                                          engine::Event*) {
    const std::optional<engine::Vec2> point = closeButtonTouchBegan(touches);
    if (!point) return;
    for (size_t k = 0; k < wheelValues.size(); ++k) {
        const ReactCodeDef& wheel = def.reactCodes[k];
        engine::Sprite* sprite = piece(tagButtonStartFrom + wheel.buttonId);
        if (!hits(sprite, *point)) continue;
        playSoundEffect();
        // With patterns 4 the values run from 0 to 3: 2 becomes 3, while 3 gives 4, which wraps to
        // 0. The sum is taken in long long so that the largest int cannot overflow.
        const long long next = static_cast<long long>(wheelValues[k]) + 1;
        wheelValues[k] = next >= wheel.patterns ? 0 : static_cast<int>(next);
        sprite->setSpriteFrame(frame(wheel.buttonId, std::to_string(wheelValues[k])));
        const int eventId = checkCode();
        if (eventId >= 0) reportLaunch(eventId);
        return;
    }
}

int GameEventModuleGimicCodeBreak::checkCode() const {
    return firstMatchingEvent(def.codes, &CodeDef::code, wheelValues);
}

}  // namespace Qv
