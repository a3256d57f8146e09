#pragma once

#include <string>
#include <vector>

#include "engine/core/CreateWithInit.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameEventStepTable.h"

// A block with a few scripts of its own, registered under ids that no game block uses.
class FixtureBlock : public Qv::GameBlockAbstract {
public:
    // Its events.
    static constexpr int eventSetOwnFlag = 1;       // flag 7 of the running block
    static constexpr int eventSetBlock3Flag = 2;    // flag 8 of block 3
    static constexpr int eventClearFlags = 3;       // both again
    static constexpr int eventTransfer = 4;         // transfer to (4, 5); flag 4; floor
    static constexpr int eventConfirmation = 5;     // confirmation 1, left open

    // Blocks made and destroyed so far, and "block event" for every launch.
    static inline int made = 0;
    static inline int destroyed = 0;
    static inline std::vector<std::string> launches;

    // How many events this instance has run, as the counters of the game's blocks.
    int launchCount = 0;

    static FixtureBlock* create(unsigned int id) {
        return engine::createWithInit<FixtureBlock>(id);
    }
    bool init(unsigned int id) {
        blockId = id;
        ++made;
        return true;
    }
    ~FixtureBlock() override { ++destroyed; }

    void launch(int eventId) override {
        ++launchCount;
        launches.push_back(std::to_string(blockId) + " " + std::to_string(eventId));
        pushSharedEvent(eventId);
        switch (eventId) {
        case eventSetOwnFlag: pushFlag(7); break;
        case eventSetBlock3Flag: pushFlag(3, 8); break;
        case eventClearFlags:
            pushDeflag(7);
            pushDeflag(3, 8);
            break;
        case eventTransfer:
            pushTransfer({4, 5});
            pushFlag(4);
            pushResponder(1);
            break;
        case eventConfirmation: pushShowModule(6, 1); break;
        }
        executeLaunchedEvent();
    }
    void launchOnTransfered() override {}
    void load() override {}
};

// A block that adds an opcode to the executor's table, the way floor two's blocks do: 1204
// removes the floor's wipe cover (written to `journal`) and advances.
class ExtendedExecutorBlock : public FixtureBlock {
public:
    static constexpr int hideWipe = 1204;
    static inline std::vector<std::string>* journal = nullptr;

    static ExtendedExecutorBlock* create(unsigned int id) {
        return engine::createWithInit<ExtendedExecutorBlock>(id);
    }
    const Qv::GameEventStepTable& getStepTable() const override {
        static const Qv::GameEventStepTable table = Qv::GameEventStepTable::base().extendedWith({
            {hideWipe, {Qv::GameEventReceiver::block, Qv::GameEventWait::next,
                        [](GameBlockAbstract&, const Qv::GameEventSequence&) {
                            journal->push_back("hideWipe");
                        }}},
        });
        return table;
    }
};
