/*
 * Checks that a listener's four touch callbacks go to the responder bound to it last. Two
 * recording responders take the same listener in turn, the test then calls the listener's
 * callbacks by hand, and the list each responder keeps shows what reached it and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "game/app/Respondable.h"

namespace {

// Remembers which touch operation reached it.
class RecordingResponder : public Qv::Respondable {
public:
    void show(int, int) override {}
    void dismiss() override {}
    void respondOnTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) override { calls.push_back("began"); }
    void respondOnTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) override { calls.push_back("moved"); }
    void respondOnTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) override { calls.push_back("ended"); }
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) override {
        calls.push_back("cancelled");
    }

    std::vector<std::string> calls;
};

}  // namespace

TEST(Respondable, BindsTheFourCallbacksToTheLastResponder) {
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener(engine::EventListenerTouchAllAtOnce::create());
    // The RefPtr holds its own reference, so the listener outlives this drain and the rest of the
    // test relies on that reference alone.
    engine::AutoreleasePool::getInstance().drain();
    RecordingResponder first;
    RecordingResponder second;
    first.becomeResponder(listener.get());
    // The second binding replaces the first instead of adding to it, so nothing may arrive at the
    // first responder.
    second.becomeResponder(listener.get());

    const std::vector<engine::Touch*> touches;
    engine::Event event(engine::Event::Type::Touch);
    listener->onTouchesBegan(touches, &event);
    listener->onTouchesMoved(touches, &event);
    listener->onTouchesEnded(touches, &event);
    listener->onTouchesCancelled(touches, &event);

    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"began", "moved", "ended", "cancelled"}));
    // Binding sets the callbacks and nothing more; it does not register the listener.
    EXPECT_FALSE(listener->isRegistered());
}
