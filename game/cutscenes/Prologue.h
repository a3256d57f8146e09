#pragma once

#include "engine/core/Ref.h"
#include "engine/nodes/Scene.h"
#include "game/app/SceneAbstract.h"

// The scrolling prologue: 22 pictures of story text roll up over a darkened picture, slowly
// at first, then fast with a button to slow them down, then slowly again at the end, and the
// scene hands over to the second prologue. Two buttons among the text open the maker's
// earlier games.
class Prologue : public Qv::SceneAbstract {
public:
    static constexpr int tagBlack = 1;
    static constexpr int tagMenu = 2;
    static constexpr int tagTextLayer = 3;
    static constexpr int tagSkip = 8;
    static constexpr int tagSlow = 10;

    static constexpr int stripCount = 22;
    // The text layer's height at which the phases change, and at which the roll ends.
    static constexpr float fastFrom = 900;
    static constexpr float slowAgainFrom = 6300;
    static constexpr float endsAt = 6400;
    // Seconds between scroll steps, and the points one step moves in slow and in fast mode.
    static constexpr float scrollInterval = 0.01f;
    static constexpr float slowStep = 0.5f;
    static constexpr float fastStep = 10;

    static Prologue* create();
    static engine::Scene* createScene();
    // Slow mode on, phase 0, then the display.
    bool init() override;
    // Enables the menu, darkens the picture and starts the roll.
    void onEnterTransitionDidFinish() override;
    // The shared strips, the picture, the black overlay, the text strips with the two link
    // buttons, and the skip and slow buttons.
    void initDisplay() override;

    // One step of the roll: changes phase at the heights above, then moves the text up.
    void scroll(float elapsed);
    // Toggles slow mode and the slow button's look.
    void slow(engine::Ref* sender);
    // Fades the music out and leaves for the second prologue; only the first call does anything.
    void skip(engine::Ref* sender);

    unsigned int getPhase() const { return phase; }
    bool isSlowMode() const { return slowMode; }
    bool isSkipDone() const { return skipDone; }

private:
    // A link button: submits its achievement and opens one of the maker's earlier games.
    void openLink(unsigned int link);
    // Shows and enables the slow button, or hides and disables it.
    void showSlowButton(bool shown);

    bool skipDone = false;
    bool slowMode = true;
    unsigned int phase = 0;
};
