#pragma once

#include <vector>

#include "game/app/Respondable.h"
#include "game/modules/CloseButton.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace Qv {

// The advertisement panel: a dimmed panel over which the platform shows four advertisement
// icons in a 2 × 2 grid, closed with the common close button. The script waits for it.
class GameEventModuleAd : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagImage = 1;
    static constexpr int tagClose = 2;
    static constexpr int tagCloseOn = 3;
    static constexpr const char* panelFile = "event_ad_bg.png";
    static constexpr int iconCount = 4;

    // A hidden panel with the dimming layer and the close button; null when it cannot be built.
    static GameEventModuleAd* create();
    bool init() override;

    // Opens the panel and asks the platform for the four icons; both arguments are ignored.
    void show(int group, int definition) override;
    // The same as show(0, 0).
    void show();
    // Hides the icons and the panel.
    void dismiss() override;
    // The close-button protocol; its release reports that the script may go on.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

private:
    CloseButton closeButton;
};

}  // namespace Qv
