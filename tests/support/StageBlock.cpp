/*
 * Supplies the scripts and the call log that stage tests observe. The registry builds blocks on
 * demand by id; launch() queues the steps of an event and then starts them, while loads and
 * arrivals are written to one log shared by all blocks.
 */
#include "tests/support/StageBlock.h"

#include "engine/core/CreateWithInit.h"
#include "game/script/GameBlockRegistry.h"
#include "tests/support/StageFloor.h"

namespace stagetest {

void StageBlock::registerBlocks() {
    for (int id : {StageFloor::firstBlock, StageFloor::secondBlock, StageFloor::secondFloorBlock})
        Qv::GameBlockRegistry::add(id, [id]() -> Qv::GameBlockAbstract* {
            // The id is captured by value because the factory outlives the loop.
            return engine::createWithInit<StageBlock>(static_cast<unsigned int>(id));
        });
}

std::vector<std::string>& StageBlock::calls() {
    // Lives for the whole program, so StageTest::SetUp clears it before each test.
    static std::vector<std::string> log;
    return log;
}

bool StageBlock::init(unsigned int id) {
    blockId = id;
    return true;
}

void StageBlock::launch(int eventId) {
    pushSharedEvent(eventId);
    switch (eventId) {
        case eventMessage:
            pushMessage(1);
            pushResponder(1);
            break;
        case eventWait:
            pushWait(0.5f);
            pushResponder(1);
            break;
        case eventTransfer:
            pushTransfer(StageFloor::transferPoint);
            pushAddGoldBy(5);
            break;
        case eventChangeFloor:
            pushChangeFloor(StageFloor::secondFloor);
            break;
        default:
            // An unknown event adds no steps of its own, but the launch below still runs.
            break;
    }
    executeLaunchedEvent();
}

void StageBlock::launchOnTransfered() { calls().push_back("arrived " + std::to_string(blockId)); }

void StageBlock::load() { calls().push_back("load " + std::to_string(blockId)); }

}  // namespace stagetest
