#pragma once

#include <string>
#include <vector>

#include "engine/core/CreateWithInit.h"
#include "game/app/SceneAbstract.h"

// A scene layer that shows only the shared strips and records the review call-backs it gets.
class ProbeScene : public Qv::SceneAbstract {
public:
    static ProbeScene* create() { return engine::createWithInit<ProbeScene>(); }
    bool init() override {
        if (!SceneAbstract::init()) return false;
        initDisplay();
        return true;
    }
    void onReviewOpened() override { ++reviewsOpened; }

    int reviewsOpened = 0;
};
