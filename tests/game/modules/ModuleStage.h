#pragma once

#include <type_traits>

#include "tests/support/RecordingModuleDelegate.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "game/app/Respondable.h"

namespace moduletest {

// The stage's setting for one module: a headless director with the game's design resolution
// (640 × 960 pixels give 320 × 480 points, 640 × 1136 give 320 × 568), a running scene, the
// module positions the stage computes under a 40-point top bar, and the module under test
// added to the scene with the recording delegate and the touches of the priority-1 listener.
class ModuleStage {
public:
    static constexpr float headerHeight = 40;

    explicit ModuleStage(int frameHeight = 960);
    ~ModuleStage();
    ModuleStage(const ModuleStage&) = delete;
    ModuleStage& operator=(const ModuleStage&) = delete;

    // Adds the module to the scene, gives it the recording delegate and, when it is a
    // responder, the touches; returns it.
    template <class Module>
    Module* add(Module* module) {
        module->delegate = &delegate;
        scene->addChild(module);
        if constexpr (std::is_base_of_v<Qv::Respondable, Module>) becomeResponder(module);
        return module;
    }
    // The visible height in points.
    float height() const;

    engine::testing::Harness harness;
    testsupport::RecordingModuleDelegate delegate;
    engine::Scene* scene = nullptr;

private:
    void becomeResponder(Qv::Respondable* responder);
};

}  // namespace moduletest
