#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "game/app/GameEventModuleDelegate.h"
#include "game/script/GameBlockAbstract.h"

namespace Qv {

// Keeps the one current block, creates it from its block id and replaces it when another id is
// asked for. Its one object, the delegate receiver, is the module delegate of every event
// module and forwards each report to whichever block is current at that moment.
class GameBlockHandler : public engine::Ref, public GameEventModuleDelegate {
public:
    // A new handler, autoreleased.
    static GameBlockHandler* create();
    // Second construction step run by create().
    virtual bool init();

    // The handler object every module reports to, created on the first call and kept for the
    // life of the process.
    static GameBlockHandler* getEventModuleDelegateReceiver();

    // The current block, or null when there is none.
    static GameBlockAbstract* getEventInstance();
    // The block of the given id, made current first when another block (or none) is current;
    // null (logged, the current block left as it is) when the id has no block class, so that
    // nothing meant for that block runs on another one.
    static GameBlockAbstract* getEventInstance(int blockId);
    // Makes a new block of the given id current, its receivers empty; an id without a block
    // class leaves the current block as it is.
    static void setEventInstance(int blockId);
    // Lets the current block go; none is current afterwards.
    static void releaseEventInstance();
    // Lets the current block go and makes a new block of the given id current; an id without
    // a block class leaves the current block as it is.
    static void replaceEventInstance(int blockId);
    // Empties the class-wide step list and puts its cursor back to 0.
    static void clearEventSequence();

    // The four reports of the modules, forwarded to the current block.
    void launch(int eventId) override;
    void launchItemDetailEvent(int code) override;
    void launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) override;
    void launchNextEventOrFinish() override;

private:
    // The current block, kept alive while a report runs on it; logged when there is none.
    static engine::RefPtr<GameBlockAbstract> currentBlockFor(const std::string& report);
    // Whether the id has a block class; logged when it has none.
    static bool hasBlockClass(int blockId);

    static inline GameBlockHandler* delegateReceiver = nullptr;
};

}  // namespace Qv
