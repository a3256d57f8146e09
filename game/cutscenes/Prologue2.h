#pragma once

#include "engine/core/Geometry.h"
#include "engine/nodes/Scene.h"
#include "game/cutscenes/MovieSceneAbstract.h"

// The second prologue, in the valley below the tower: the hero and Kodora arrive, a dragon
// attacks out of a thunderstorm, Kodora throws its boot at it, and the dragon flies off to the
// tower with the boot. Eighteen sequences, messages 40 to 52.
class Prologue2 : public MovieSceneAbstract {
public:
    static constexpr unsigned int imageIdKodoraNoBoot = 90;
    static constexpr int tagWhiteFlash = 3;
    static constexpr int tagDragon = 4;
    static constexpr int tagFlyingDragon = 5;
    static constexpr int tagSmallDragon = 6;
    static constexpr int tagBoot = 7;
    // The backgrounds: the valley, the stormy valley and its three lightning pictures.
    static constexpr int tagBackgroundStartFrom = 10;
    static constexpr int backgroundCount = 5;
    static constexpr unsigned int lastSequence = 18;

    static Prologue2* create();
    static engine::Scene* createScene();
    // The backgrounds, the two travellers at the right, the dragons above the screen.
    bool init() override;
    void initDisplay() override;
    // Enables the skip button; the travellers walk in, and the chain starts.
    void onEnterTransitionDidFinish() override;

    void onMessageEnded(engine::Ref* sender) override;
    // Stops every timer and effect, makes sure music 3 plays, and fades into the third prologue.
    void skip(engine::Ref* sender) override;

    // The dragon's wings, every 0.1 s from its attack until it has left.
    void repeatDragSound(float elapsed);
    // One thunderclap.
    void playThunderSound();

protected:
    unsigned int sequenceCount() const override { return lastSequence; }
    void runEventSequence(unsigned int number) override;

private:
    // Sequence 4: lightning, the music stops, the dragons come down.
    void runDragonAttack();
    // Sequence 11: Kodora throws its boot at the dragon.
    void runBootThrow();
    // Sequence 14: the dragon spreads its wings.
    void runDragonTakesOff();
    // Sequence 15: the dragons fly off towards the tower.
    void runDragonsLeave();
    // Sequence 16: the boot follows them.
    void runBootLeaves();
    // Shows one background of the storm (tags 11 to 14) and hides the others.
    void showBackground(int tag);
    // A white flash over everything.
    void flash(uint8_t opacity, float fadeSeconds);
    // Where the dragon hovers.
    engine::Vec2 dragonHome() const;
};
