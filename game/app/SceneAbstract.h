#pragma once

#include "engine/core/Geometry.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/app/OSHandlerDelegate.h"

namespace Qv {

// The base of every scene's layer: measures the screen once, draws the shared icon and banner
// strips, turns the back key into the bridge's back-button call, and receives the bridge's
// call-backs while it is the last scene created.
class SceneAbstract : public engine::Layer, public OSHandlerDelegate {
public:
    // Height kept free at the top of tall designs for the icon strip.
    static constexpr float tallTopInset = 64;
    // Design heights above this are tall.
    static constexpr float shortDesignHeight = 480;
    // The strips are drawn above everything else of the scene.
    static constexpr int stripZOrder = 1000;

    ~SceneAbstract() override;

    // Runs the layer's initialisation, measures the screen, enables the back key and makes this
    // scene the bridge's delegate; false only when the layer's initialisation fails.
    bool init() override;
    // Adds the shared strips: the icon strip at the top of tall designs, the banner strip at the
    // bottom. Every scene's own initDisplay calls it first.
    virtual void initDisplay();
    // Calls the bridge's back-button operation for the back key.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Requests three interstitials; the strings are not used.
    void onRemoteAdExists(char const* first, char const* second, char const* third) override;
    void onReviewOpened() override {}
    void onPostedTwitter() override {}
    void onPostedFacebook() override {}
    void onAdVideoFinished() override {}
    void onAdVideoUnavailable() override {}
    void onLaunch() override {}
    void onBackground() override {}
    void onForeground() override {}

    const engine::Size& getVisibleSize() const { return visibleSize; }
    float getTopInset() const { return topInset; }

    // An empty engine scene holding `layer`; null when either is missing (the createScene of
    // every scene class).
    static engine::Scene* sceneWithLayer(engine::Layer* layer);

protected:
    engine::Size visibleSize;
    float topInset = 0;
};

}  // namespace Qv
