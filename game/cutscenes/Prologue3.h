#pragma once

#include "engine/nodes/Scene.h"
#include "game/cutscenes/MovieSceneAbstract.h"

// The third prologue, before the tower: the travellers reach it while the dragon circles
// above, talk it over, and the dragon swoops at them as they run inside. Nine sequences after
// the opening message, messages 53 to 60; the scene hands over to the stage on floor 1.
class Prologue3 : public MovieSceneAbstract {
public:
    static constexpr int tagSkip = 11;
    static constexpr int tagDragon = 3;
    static constexpr int tagTower = 4;
    static constexpr int tagBackground = 5;
    static constexpr unsigned int lastSequence = 9;
    static constexpr unsigned int firstFloor = 1;

    static Prologue3* create();
    static engine::Scene* createScene();
    // The backgrounds, the tower, the circling dragon and the travellers; starts the flicker.
    bool init() override;
    void initDisplay() override;
    // Enables the skip button, walks the travellers in and plays the opening message.
    void onEnterTransitionDidFinish() override;

    void onMessageEnded(engine::Ref* sender) override;
    // Stops every timer and effect and fades into the stage of floor 1 with the music fading out.
    void skip(engine::Ref* sender) override;

    // Flips the visibility of the second background, every 0.1 s.
    void bgStep(float elapsed);

protected:
    unsigned int sequenceCount() const override { return lastSequence; }
    void runEventSequence(unsigned int number) override;

private:
    // Sequence 8: the dragon swoops at the travellers.
    void runDragonSwoop();
    // Sequence 9: the screen shakes and turns white, and the scene leaves.
    void runImpact();
};
