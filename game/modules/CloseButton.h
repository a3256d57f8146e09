#pragma once

#include <optional>

#include "engine/core/Geometry.h"
#include "engine/nodes/Sprite.h"

namespace Qv {

// The close button shared by the animated and tappable pictures, the puzzles and the
// advertisement panel: the normal sprite drawn one z-order above the pressed one at the same
// place; a press hides the normal sprite. Only a touch that began on the button and ends on it
// closes; a press that slides off, or a cancel, leaves the button as it was. The sprites are
// children of the module, which keeps this object as a member.
class CloseButton {
public:
    static constexpr const char* normalFile = "event_accessible_image_button_close_off.png";
    static constexpr const char* pressedFile = "event_accessible_image_button_close_on.png";

    // Adds both sprites to the module: the normal one tagged `tagClose` at `zOrder` + 1 over
    // the pressed one tagged `tagCloseOn` at `zOrder`, both with the anchor at the position.
    void build(engine::Node* module, int tagClose, int tagCloseOn, engine::Vec2 anchor, engine::Vec2 position,
               int zOrder = 500);
    // Moves both sprites vertically.
    void setPositionY(float y);
    // The height of the button in points.
    float getHeight() const { return normal ? normal->getContentSize().height : 0; }

    // A touch began at the point: a press when it lies on the normal sprite.
    void touchBegan(std::optional<engine::Vec2> point);
    // A touch ended at the point: ends a press; true when that press ended on the button, the
    // moment the module makes its close report.
    bool touchEnded(std::optional<engine::Vec2> point);
    // The touch was cancelled: ends a press without closing.
    void touchCancelled();

    // Puts the button in its normal look, without a press.
    void reset();

    // True while a press that began on the button lasts.
    bool isPressed() const { return closePressed; }

private:
    bool lies(std::optional<engine::Vec2> point) const;

    engine::Sprite* normal = nullptr;
    engine::Sprite* pressed = nullptr;
    bool closePressed = false;
};

}  // namespace Qv
