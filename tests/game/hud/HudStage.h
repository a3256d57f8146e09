#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "game/app/Respondable.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "tests/game/persistence/SaveFolder.h"

// A running scene on a 320-point-wide design with a fresh save, into which a test puts one bar
// and gives it the touches the way the stage does: one all-at-once listener bound with
// becomeResponder at a fixed priority.
class HudStage : public SaveFolder {
protected:
    void SetUp() override {
        SaveFolder::SetUp();
        ASSERT_TRUE(Qv::Sqlite::getInstance()->initDbIfNeeded());
        Qv::ModelPlayer::createDefaultPlayer();
        Qv::ModelPlayerFlag::createDefaultFlags(Qv::ModelPlayer::find().id, 16);
    }
    void TearDown() override {
        harness_.reset();
        SaveFolder::TearDown();
    }

    // Starts the director on a frame: 640 × 1136 gives the tall 320 × 568 design.
    void startDesign(int frameWidth, int frameHeight) {
        harness_.reset();  // the old harness resets the director when it goes
        harness_ = std::make_unique<engine::testing::Harness>(frameWidth, frameHeight);
        engine::Director& director = engine::Director::getInstance();
        director.setContentScaleFactor(2);
        const bool tall = frameHeight >= 1136;
        director.setDesignResolutionSize(320, tall ? 568 : 480,
                                         tall ? engine::ResolutionPolicy::ShowAll
                                              : engine::ResolutionPolicy::ExactFit);
        Qv::SpriteCacheCenter::getInstance()->registerPlist("item_images.plist");
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);
    }

    // Adds the bar to the scene and binds a listener of the given priority to it.
    template <class Bar>
    Bar* addResponding(Bar* bar, int priority) {
        scene_->addChild(bar);
        engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
        bar->becomeResponder(listener);
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener,
                                                                                              priority);
        return bar;
    }

    // The world point at the centre of a node.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }

    static void giveItems(std::initializer_list<int> items) {
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        for (int item : items) Qv::ModelPlayer::addItem(player, item);
    }

    engine::testing::Harness& harness() { return *harness_; }

    std::unique_ptr<engine::testing::Harness> harness_;
    engine::Scene* scene_ = nullptr;
};
