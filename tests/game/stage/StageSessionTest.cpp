// The game session as one owner of the game-wide state, and a stage that leaves nothing
// pointing at it.
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "game/app/Respondable.h"
#include "game/app/GameApplication.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameBlockHandler.h"
#include "game/sound/JukeBox.h"
#include "tests/support/StageBlock.h"
#include "tests/support/StageTest.h"

namespace stagetest {
namespace {

// Counts the listeners of the whole director, not just those of the stage, so a test compares two
// readings and does not expect a fixed total.
size_t listenerCount() { return engine::Director::getInstance().getEventDispatcher().getListenerCount(); }

TEST_F(StageTest, TerminatingTheGameEndsEveryPartOfTheSession) {
    startStage();
    // Pushed but not launched, so both steps are still in the list when the game ends.
    Qv::GameBlockAbstract::pushWait(3);
    Qv::GameBlockAbstract::pushResponder(1);
    Qv::SpriteCacheCenter::getInstance()->registerSpriteBatchNodeWithName("field_1.png");
    Qv::JukeBox* jukeBox = Qv::JukeBox::getInstance();
    jukeBox->playBGM(4);
    jukeBox->stopBGM();
    jukeBox->playBGM(5);
    bool fadeEnded = false;
    // The fade lasts one second. Three seconds are run after the end of the game, so a fade that
    // survived would have set fadeEnded by then.
    jukeBox->fadeOutBGM(&stage(), 1.0f, [&fadeEnded] { fadeEnded = true; });
    // Makes sure there is a block and a floor position to clear; otherwise the checks after the
    // end could pass on a session that never had them.
    ASSERT_NE(Qv::GameBlockHandler::getEventInstance(), nullptr);
    ASSERT_NE(Qv::GameFloorAbstract::defaultPosition, engine::Point());

    Qv::GameApplication().applicationWillTerminate();
    EXPECT_TRUE(Qv::GameBlockAbstract::eventSequence.empty());
    EXPECT_EQ(Qv::GameBlockAbstract::currentSequence, 0);
    EXPECT_EQ(Qv::GameBlockHandler::getEventInstance(), nullptr);
    EXPECT_EQ(Qv::GameFloorAbstract::getInstance(), nullptr);
    EXPECT_EQ(Qv::GameFloorAbstract::defaultPosition, engine::Point());
    EXPECT_EQ(Qv::GameFloorAbstract::respondableArea.size, engine::Size());
    EXPECT_FALSE(Qv::SpriteCacheCenter::getInstance()->isSpriteBatchNodeNameRegistered("field_1.png"));
    EXPECT_EQ(jukeBox->getCurrentBGM(), 0u);
    EXPECT_EQ(jukeBox->getBackBGM(), 0u);
    EXPECT_FALSE(engine::AudioEngine::getInstance().isMusicPlaying());
    harness->advance(3);
    EXPECT_FALSE(fadeEnded);
}

TEST_F(StageTest, AStageThatLeavesTakesItsListenersAndItsReceiversWithIt) {
    startStage();
    Qv::GameBlockAbstract* block = Qv::GameBlockHandler::getEventInstance();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->eventDelegate, &stage());
    const size_t withStage = listenerCount();

    engine::Director::getInstance().replaceScene(engine::Scene::create());
    harness->step();
    // Three listeners go with the stage. Any that stayed registered could still be called for a
    // node that is gone.
    EXPECT_EQ(listenerCount(), withStage - 3);
    // The block is still there after its stage, so the four pointers have to be cleared or they
    // would lead to destroyed receivers.
    EXPECT_EQ(block->eventDelegate, nullptr);
    EXPECT_EQ(block->floorDelegate, nullptr);
    EXPECT_EQ(block->itemDelegate, nullptr);
    EXPECT_EQ(block->soundDelegate, nullptr);
    // The floor object also remains and must drop its own pointer to the receiver.
    EXPECT_EQ(Qv::GameFloorAbstract::getInstance()->getFloorDelegate(), nullptr);
}

// A responder node that counts the touches that reach it.
class CountingResponder : public engine::Node, public Qv::Respondable {
public:
    // Points at a counter owned by the test, which can therefore be read after the responder is
    // destroyed. It has to be set before the first touch, as respondOnTouchesBegan does not check
    // it.
    int* began = nullptr;
    void show(int, int) override {}
    void dismiss() override {}
    void respondOnTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) override { ++*began; }
    void respondOnTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) override {}
    void respondOnTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) override {}
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) override {}
};

TEST_F(StageTest, AResponderAnswersOnlyOnTheSceneAndIsUnboundWhenItGoes) {
    startStage();
    int began = 0;
    const engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener(engine::EventListenerTouchAllAtOnce::create());
    {
        // Two owners hold the responder: this RefPtr until the end of the scope and the
        // autorelease pool until the end of the frame. It is therefore still alive when it is off
        // the scene and the callback is tried again.
        const engine::RefPtr<CountingResponder> responder(engine::autoreleased(new CountingResponder()));
        responder->began = &began;
        // Binds the callbacks of the listener at once; whether a touch is passed on is decided
        // later, at each call, by the responder being on a scene.
        responder->becomeResponder(listener.get());
        listener->onTouchesBegan({}, nullptr);
        EXPECT_EQ(began, 0);  // not on a scene yet
        stage().addChild(responder.get());
        listener->onTouchesBegan({}, nullptr);
        EXPECT_EQ(began, 1);
        responder->removeFromParent();
        listener->onTouchesBegan({}, nullptr);
        EXPECT_EQ(began, 1);
    }
    harness->step();  // the responder goes with the frame's pool
    // The listener outlives the responder, so its callback must be empty by now; a bound one would
    // call into a destroyed object.
    EXPECT_FALSE(listener->onTouchesBegan);
}

}  // namespace
}  // namespace stagetest
