#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace engine {

// A scene that stands between the outgoing and the incoming scene while it plays; the
// director runs it (see Director) and swaps in the incoming scene once it reports finished.
// It draws one of the two scenes, then its own children (the effect).
class TransitionScene : public Scene {
public:
    // Null `scene` fails the creation.
    bool init(float duration, Scene* scene);
    using Scene::init;

    // The incoming and the outgoing scene, the length, and whether the effect has ended.
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    // Called by the director when the transition replaces `outScene` (null when none ran):
    // enters the transition and the incoming scene, then starts the effect.
    void start(Scene* outScene);

    void visit(DrawListBuilder& builder, const AffineTransform& parentToWorld,
               uint8_t inheritedOpacity) override;

protected:
    // Starts the effect; it ends by calling finish().
    virtual void startEffect() = 0;
    // Marks the transition as done; the director completes the change in the same frame.
    void finish() { finished_ = true; }
    // Chooses which scene is drawn under the effect (the outgoing one at first).
    void showIncomingScene(bool incoming) { showingIncoming_ = incoming; }

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    bool finished_ = false;
    bool showingIncoming_ = false;
};

}  // namespace engine
