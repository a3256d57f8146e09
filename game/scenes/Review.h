#pragma once

#include "engine/core/Ref.h"
#include "engine/nodes/Scene.h"
#include "game/app/SceneAbstract.h"

// The scene after an epilogue: a picture asking the player to rate the game, a button that
// opens the game's store page (as often as pressed) and a button back to the title.
class Review : public Qv::SceneAbstract {
public:
    static constexpr int tagBgMenu = 1;
    static constexpr int tagMenu = 2;
    // The picture's top edge sits this far below the icon strip.
    static constexpr float pictureGap = 16;

    static Review* create();
    static engine::Scene* createScene();
    // The scene base, the music preloaded, the display.
    bool init() override;
    // Starts the review music.
    void onEnterTransitionDidFinish() override;

    // Loads the review music.
    void initSound();
    // The shared strips, the picture and the two buttons.
    void initDisplay() override;

    // Opens the store page of this game; the scene stays.
    void onReview(engine::Ref* sender);
    // Stops the music and fades to the title, once.
    void onTitle(engine::Ref* sender);
};
