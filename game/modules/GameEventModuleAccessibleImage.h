#pragma once

#include <vector>

#include "game/app/Respondable.h"
#include "game/modules/AccessibleImageDef.h"
#include "game/modules/CloseButton.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace Qv {

// The tappable picture over the dimmed stage: spots of the picture start events, the close
// button starts the definition's cancel event. The same module is the item detail view, whose
// spots and close button report item-detail codes instead.
class GameEventModuleAccessibleImage : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagImage = 1;
    static constexpr int tagClose = 2;
    static constexpr int tagCloseOn = 3;

    // A hidden module with the dimming layer and the close button; null when it cannot be built.
    static GameEventModuleAccessibleImage* create();
    bool init() override;

    // Opens the picture `accessibleId` of "accessible_image_<group>.plist"; one the file lacks
    // closes the module without a report.
    void show(int group, int accessibleId) override;
    // Opens the detail picture of an item; an item without one closes the module.
    void showItem(unsigned int itemId);
    // Removes the picture and hides the module.
    void dismiss() override;
    // A touch on a spot reports it; a touch on the close button presses it.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    // A press of the close button released on it makes the close report.
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The picture of the current show; imageId −1 while closed.
    AccessibleImageDef def;
    // Opened as the item detail view.
    bool itemMode = false;

private:
    // The common second half of show and showItem; `definedBy` names the definition in log lines.
    void _show(const std::string& definedBy);
    CloseButton closeButton;
};

}  // namespace Qv
