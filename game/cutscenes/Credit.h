#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "game/app/SceneAbstract.h"

// The credits roll after an ending. Kinds 1 and 2 roll the full staff list with a parachute
// swaying down and a crowd drifting up, then lead to the epilogues (AfterCredit for kind 1,
// AfterCreditTrue for kind 2, where a player holding item 48 sees the hidden thanks); kind 3
// rolls the short list over scrolling hills and returns to the title.
class Credit : public Qv::SceneAbstract {
public:
    static constexpr int tagMenu = 8;
    static constexpr int tagCreditLayer = 3;
    static constexpr int tagParachute = 7;
    static constexpr int tagBgScroll1 = 4;
    static constexpr int tagBgScroll2 = 5;
    static constexpr int tagBgScroll3 = 6;
    static constexpr int tagSkip = 1;

    // The kind of the roll being built or shown.
    static inline int type = 1;

    static Credit* create();
    // Sets the kind, then builds the scene.
    static engine::Scene* createScene(int kind);
    bool init() override;
    void initDisplay() override;
    // Starts the roll, the music and, for the full rolls, the parachute and the crowd.
    void onEnterTransitionDidFinish() override;

    // One figure of the crowd drifts up past the roll.
    void crowd(float elapsed);
    // Leaves for the scene after the roll; only the first call does anything.
    void skip(engine::Ref* sender);

    bool isSkipDone() const { return skipDone; }
    float getRollEnd() const { return rollEnd; }

private:
    // Adds a role title and moves the cursor down before it.
    void addTitle(const std::string& text);
    // Adds a name and moves the cursor down before it.
    void addName(const std::string& text);
    void addLabel(const std::string& text, float size, float drop);
    void layOutFullRoll();
    void layOutShortRoll();
    // The hills of the short roll, rolling rightwards for ever.
    void addScrollingHills();
    void startParachute();

    bool skipDone = false;
    float rollEnd = 0;
    float cursor = 0;
    float anchorX = 0.5f;
};
