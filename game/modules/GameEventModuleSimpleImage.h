#pragma once

#include <vector>

#include "game/app/Respondable.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace Qv {

// The still picture over the dimmed stage; the script waits until the player touches anywhere,
// and its next step closes the picture.
class GameEventModuleSimpleImage : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagImage = 1;

    // A hidden module holding only the dimming layer; null when it cannot be built.
    static GameEventModuleSimpleImage* create();
    bool init() override;

    // Shows the picture "image_<imageId>.png"; the group is not used.
    void show(int group, int imageId) override;
    // Removes the picture and hides the module.
    void dismiss() override;
    // Every touch that begins reports that the player is done.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
};

}  // namespace Qv
