#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/script/GameBlockAbstract.h"

namespace Qv::testing {

// A block that records what the floor asks of it instead of running scripts. The block handler
// creates it for the fixture block ids; the records outlive the block instances.
class RecordingBlock : public GameBlockAbstract {
public:
    struct MoveRequest {
        int blockId;
        engine::Vec2 address;
        int objectId;
        int eventId;
    };
    struct Record {
        std::vector<MoveRequest> moveRequests;
        std::vector<int> nextEventBlocks;  // the block of each launchNextEventOrFinish
        std::vector<int> loadedBlocks;
        // Run inside launchNextEventOrFinish, as a script's next steps would.
        std::function<void()> whenAdvanced;
    };

    // Registers the block ids with the block registry.
    static void registerBlocks(const std::vector<int>& blockIds);
    // What every recording block has been asked since the last clear.
    static Record& record();

    explicit RecordingBlock(int id) { blockId = static_cast<unsigned int>(id); }

    void launch(int eventId) override {}
    void launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) override;
    void launchNextEventOrFinish() override;
    void launchOnTransfered() override {}
    void load() override;
};

}  // namespace Qv::testing
