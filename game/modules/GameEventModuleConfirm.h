#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "game/app/Respondable.h"
#include "game/modules/ConfirmDef.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace Qv {

// The two-way question: a box in the top right corner of the floor holding two answers, one
// above the other. A tap on an answer's text reports its event (or lets the script go on when
// it has none); the started script closes the box.
class GameEventModuleConfirm : public GameEventModuleAbstract, public Respondable {
public:
    static constexpr int tagBg = 1;
    static constexpr int tagAffirmative = 2;
    static constexpr int tagNegative = 3;
    static constexpr const char* bgFile = "event_confirm_bg.png";

    // The top right corner of the box: 8 points in from the right edge, level with the floor's
    // top edge; set by the stage while it builds its display.
    static engine::Vec2 bgPosition;

    // A hidden box with two empty answers; null when it cannot be built.
    static GameEventModuleConfirm* create();
    bool init() override;

    // Opens the question `confirmId` of "confirm_<group>.plist"; one the file lacks reports at
    // once and leaves the box hidden.
    void show(int group, int confirmId) override;
    // Closes the box; the answers keep their texts until the next show.
    void dismiss() override;
    // A touch on an answer's text reports that answer.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override {}

    // Reports the upper answer.
    void affirmative();
    // Reports the lower answer.
    void negative();

    // The question of the current show; its confirmId is 0 while the box is closed.
    ConfirmDef def;

private:
    void answer(const ConfirmOptionDef& option);
};

}  // namespace Qv
