#pragma once

#include "engine/core/Ref.h"
#include "engine/nodes/Scene.h"
#include "game/app/SceneAbstract.h"

// The scene of a bad end: a full-screen picture and one button back to the title. Entering it
// silences the music and plays the game-over effect.
class GameOver : public Qv::SceneAbstract {
public:
    static constexpr int tagMenu = 1;

    static GameOver* create();
    static engine::Scene* createScene();
    // The scene base, the display, then the music stopped and the game-over effect.
    bool init() override;
    // The shared strips, the picture and the button.
    void initDisplay() override;

    // The button: plays the select sound and fades to the title, once.
    void title(engine::Ref* sender);
};
