#pragma once

#include "engine/nodes/Scene.h"
#include "game/cutscenes/MovieSceneAbstract.h"

// The epilogue of the true ending: the hero and Kodora, both saved, walk home together and
// talk it over. Thirteen sequences, messages 64 to 73; it leads to BBA.
class AfterCreditTrue : public MovieSceneAbstract {
public:
    static constexpr int tagKodora = tagObjectStartFrom + static_cast<int>(imageIdKodora);
    static constexpr unsigned int lastSequence = 13;

    static AfterCreditTrue* create();
    static engine::Scene* createScene();
    bool init() override;
    void initDisplay() override;
    void onEnterTransitionDidFinish() override;

    void onMessageEnded(engine::Ref* sender) override;
    // Fades the music out and fades into BBA.
    void skip(engine::Ref* sender) override;

protected:
    unsigned int sequenceCount() const override { return lastSequence; }
    void runEventSequence(unsigned int number) override;

private:
    // The hero's endless walk with the picture he carries.
    void walkHero();
    // The hero's little gesture between his two frames, `times` frames of 0.25 s.
    engine::FiniteTimeAction* createHeroGesture(unsigned times);
    // Kodora hops left by `distance` in 3 s.
    engine::FiniteTimeAction* createKodoraHops(float distance);
};
