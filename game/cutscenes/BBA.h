#pragma once

#include "engine/nodes/Scene.h"
#include "game/cutscenes/MovieSceneAbstract.h"

// The last word of the true ending: the fairy and the old lady of the tower, six sequences
// after the opening message, messages 74 to 79, and the closing picture. Reaching it marks the
// true ending in the player record (bit value 2 of the system flags); it leads to the review
// scene.
class BBA : public MovieSceneAbstract {
public:
    static constexpr unsigned int lastSequence = 6;
    static constexpr int tagPicture = 3;
    // Bit value of the system flags that marks the true ending as seen.
    static constexpr uint32_t goodEndingMark = 2;

    static BBA* create();
    static engine::Scene* createScene();
    bool init() override;
    void initDisplay() override;
    void onEnterTransitionDidFinish() override;

    void onMessageEnded(engine::Ref* sender) override;
    // Submits "goodend_1", marks the true ending and fades into the review scene.
    void skip(engine::Ref* sender) override;

protected:
    unsigned int sequenceCount() const override { return lastSequence; }
    void runEventSequence(unsigned int number) override;
};
