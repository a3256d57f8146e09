#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/nodes/Scene.h"
#include "game/cutscenes/MovieSceneAbstract.h"

// The epilogue of the first full ending: the hero, back on the ground alone, finds Kodora's
// boot, and walks home with it. Nine sequences, messages 61 to 63; it leads to the review scene.
class AfterCredit : public MovieSceneAbstract {
public:
    static constexpr int tagBg = 10;
    static constexpr int tagBoot = 11;
    static constexpr unsigned int lastSequence = 9;

    static AfterCredit* create();
    static engine::Scene* createScene();
    bool init() override;
    void initDisplay() override;
    // Walks the hero in; the chain starts when he stops.
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void onMessageEnded(engine::Ref* sender) override;
    // Submits "end_1" and fades into the review scene.
    void skip(engine::Ref* sender) override;

    // The backdrop and the hero walking in from the right, shared with the true epilogue.
    static void addEpilogueBackdrop(MovieSceneAbstract* scene);

    // The epilogue waits for the player to pick the boot up.
    bool waitsForBootTap() const { return bootListener.get() != nullptr; }

protected:
    unsigned int sequenceCount() const override { return lastSequence; }
    void runEventSequence(unsigned int number) override;

private:
    void dropBoot();
    // Sequence 3: the player picks the boot up with a tap.
    void waitForBootTap();
    void removeBootListener();

    engine::RefPtr<engine::EventListenerTouchAllAtOnce> bootListener;
};
