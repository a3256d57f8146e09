/*
 * Registers a factory for each block id, whose instances append the calls they receive, tagged
 * with their own id, to one static record that the tests read and clear.
 */
#include "RecordingBlock.h"

#include "engine/core/Ref.h"
#include "game/script/GameBlockRegistry.h"

namespace Qv::testing {

void RecordingBlock::registerBlocks(const std::vector<int>& blockIds) {
    for (int id : blockIds)
        GameBlockRegistry::add(id, [id]() -> GameBlockAbstract* { return engine::autoreleased(new RecordingBlock(id)); });
}

RecordingBlock::Record& RecordingBlock::record() {
    static Record calls;
    return calls;
}

void RecordingBlock::launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) {
    record().moveRequests.push_back({static_cast<int>(blockId), address, objectId, eventId});
}

void RecordingBlock::launchNextEventOrFinish() {
    record().nextEventBlocks.push_back(static_cast<int>(blockId));
    // Called after the entry is stored, so a callback that moves objects again finds this report
    // already counted.
    if (record().whenAdvanced) record().whenAdvanced();
}

void RecordingBlock::load() { record().loadedBlocks.push_back(static_cast<int>(blockId)); }

}  // namespace Qv::testing
