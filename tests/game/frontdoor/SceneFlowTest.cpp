/*
 * Follows a new game from the title through the three prologue scenes to the stage: once watched
 * to the end, once through the skip buttons, and once with skip called repeatedly on each scene.
 * The class of the running layer, turned into a name, tells where the flow stands. During a
 * transition this is already the incoming layer, so a new name alone does not mean that the change
 * is over, and the waits also ask for the transition to have ended.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/director/Director.h"
#include "game/cutscenes/Prologue.h"
#include "game/cutscenes/Prologue2.h"
#include "game/cutscenes/Prologue3.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/platform/OSHandler.h"
#include "game/scenes/Stage.h"
#include "game/scenes/Title.h"
#include "tests/game/frontdoor/FrontdoorTest.h"

namespace frontdoor {
namespace {

class SceneFlowTest : public FrontdoorTest {
protected:
    // The class of the running layer among the scenes of a new game.
    std::string sceneName() const {
        // The casts give null for a missing layer too, so "?" stands for no layer as well as for
        // one outside this list.
        if (layerAs<Title>()) return "Title";
        if (layerAs<Prologue>()) return "Prologue";
        if (layerAs<Prologue2>()) return "Prologue2";
        if (layerAs<Prologue3>()) return "Prologue3";
        if (layerAs<Stage>()) return "Stage";
        return "?";
    }
    // Starts a new game from the title of a fresh save.
    void startNewGame() {
        runFirstScene(&Title::createScene);
        // Item 0 is the start entry. A fresh save has no story to lose, so the tap starts the game
        // without a question.
        tapNode(layer()->getChildByTag(Title::tagMenu)->getChildren().at(0));
    }
    const std::vector<std::string> newGame{"Title", "Prologue", "Prologue2", "Prologue3", "Stage"};
};

TEST_F(SceneFlowTest, ANewGameWatchedToTheEndReachesTheStageOnFloorOne) {
    startNewGame();
    std::vector<std::string> scenes{"Title"};
    unsigned int prologue2Sequences = 0, prologue3Sequences = 0;
    ASSERT_TRUE(advanceUntil(
        [&] {
            // Asked before every frame, this notes a scene once, when it first appears. An
            // unexpected layer would add "?" and break the comparison with `newGame`.
            if (sceneName() != scenes.back()) scenes.push_back(sceneName());
            // The counters are copied while their scene is alive, because it is gone by the time
            // they are compared. The last copy is the value the scene left with.
            if (auto* second = layerAs<Prologue2>()) prologue2Sequences = second->getSequenceCounter();
            if (auto* third = layerAs<Prologue3>()) prologue3Sequences = third->getSequenceCounter();
            return layerAs<Stage>() && !inTransition();
        },
        400));
    EXPECT_EQ(scenes, newGame);
    EXPECT_EQ(prologue2Sequences, Prologue2::lastSequence);
    EXPECT_EQ(prologue3Sequences, Prologue3::lastSequence);
    EXPECT_EQ(problemsContaining("message_prologue.plist"), 0u) << "messages 40 to 60 are all there";
    ASSERT_NE(Qv::GameFloorAbstract::getInstance(), nullptr);
    // The floor is the fixture's empty one, which takes its number from the registry entry it was
    // made by.
    EXPECT_EQ(Qv::GameFloorAbstract::getInstance()->getFloorNumber(), 1);
    EXPECT_FALSE(audio->isMusicStarted()) << "the prologue's music has faded out on the stage";
}

TEST_F(SceneFlowTest, EachSkipButtonLeadsToTheNextSceneOfANewGame) {
    startNewGame();
    struct SkipCase {
        const char* scene;
        int skipTag;
        const char* musicAfter;  // once the next scene has faded in; "" for none
    };
    for (const SkipCase& c :
         {SkipCase{"Prologue", Prologue::tagSkip, "bgm_2.mp3"}, SkipCase{"Prologue2", Prologue2::tagSkip, "bgm_3.mp3"},
          SkipCase{"Prologue3", Prologue3::tagSkip, ""}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(advanceUntil([&] { return sceneName() == c.scene && !inTransition(); }, 4));
        harness->advance(0.5);
        // The three scenes share the tag of their menu, so only the tag of the skip button changes
        // from case to case.
        tapChild(MovieSceneAbstract::tagMenu, c.skipTag);
        ASSERT_TRUE(advanceUntil([&] { return sceneName() != c.scene && !inTransition(); }, 7));
        if (*c.musicAfter) {
            EXPECT_EQ(audio->getMusicFile(), c.musicAfter);
            EXPECT_TRUE(audio->isMusicStarted());
        } else {
            EXPECT_FALSE(audio->isMusicStarted());
        }
    }
    EXPECT_EQ(sceneName(), "Stage");
    EXPECT_EQ(Qv::GameFloorAbstract::getInstance()->getFloorNumber(), 1);
}

TEST_F(SceneFlowTest, SkippingTwiceChangesTheSceneOnce) {
    struct TwiceCase {
        const char* name;
        std::function<engine::Scene*()> create;
        std::function<void(engine::Node*)> skip;
        const char* next;
    };
    const std::vector<TwiceCase> cases{
        {"Prologue", &Prologue::createScene, [](engine::Node* layer) { static_cast<Prologue*>(layer)->skip(nullptr); },
         "Prologue2"},
        {"Prologue2", &Prologue2::createScene,
         [](engine::Node* layer) { static_cast<Prologue2*>(layer)->skip(nullptr); }, "Prologue3"},
        {"Prologue3", &Prologue3::createScene,
         [](engine::Node* layer) { static_cast<Prologue3*>(layer)->skip(nullptr); }, "Stage"},
    };
    for (const TwiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        runFirstScene(c.create);
        // The leaving layer is kept, because layer() gives the incoming one as soon as the
        // transition starts, and the later skips must still go to the old scene.
        engine::Node* scene = layer();
        c.skip(scene);
        // Every scene made becomes the bridge's delegate: the first skip made exactly one.
        const Qv::OSHandlerDelegate* next = Qv::OSHandler::getInstance()->delegate;
        // If the delegate were still the leaving scene, finding it unchanged after the later skips
        // would prove nothing.
        ASSERT_NE(next, dynamic_cast<Qv::OSHandlerDelegate*>(scene));
        // The second skip comes in the same frame and the third after a frame has run, so both an
        // immediate and a later repeat are covered.
        c.skip(scene);
        harness->step();
        c.skip(scene);
        EXPECT_EQ(Qv::OSHandler::getInstance()->delegate, next);
        ASSERT_TRUE(advanceUntil([&] { return sceneName() == c.next && !inTransition(); }, 7));
        // The layer that settles must be the very object made by the first skip, not just one of
        // the same class.
        EXPECT_EQ(dynamic_cast<Qv::OSHandlerDelegate*>(layer()), next);
    }
}

}  // namespace
}  // namespace frontdoor
