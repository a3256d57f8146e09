#pragma once

#include <vector>

#include "game/app/Respondable.h"
#include "game/modules/AnimationImageDef.h"
#include "game/modules/CloseButton.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace Qv {

// The animated picture over the dimmed stage: a frame animation from a sprite atlas, with the
// close button hanging below it. A touch on the picture starts the definition's event; the
// close button starts its cancel event.
class GameEventModuleSimpleAnimationImage : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagImage = 1;
    static constexpr int tagClose = 2;
    static constexpr int tagCloseOn = 3;

    // A hidden module with the dimming layer and the close button; null when it cannot be built.
    static GameEventModuleSimpleAnimationImage* create();
    bool init() override;

    // Opens the animation `animationId` of "animation_image_<group>.plist"; one the file lacks
    // (or id 0) shows nothing and reports nothing.
    void show(int group, int animationId) override;
    // Stops and removes the picture and hides the module.
    void dismiss() override;
    // A touch on the picture reports its event; a touch on the close button presses it.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    // A press of the close button released on it reports the cancel event.
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The animation of the current show.
    AnimationImageDef def;

private:
    // The sprite of the default frame, or null after a warning naming the definition.
    engine::Sprite* createPicture(int group) const;
    // Runs the definition's frames on the picture.
    void animate(engine::Sprite* picture) const;

    CloseButton closeButton;
};

}  // namespace Qv
