#pragma once

#include <string>
#include <vector>

#include "game/script/GameBlockAbstract.h"

namespace stagetest {

// The block of the stage fixture floors: a few scripts built with the real push operations,
// and a log of the block calls the stage makes (loads, arrivals).
class StageBlock : public Qv::GameBlockAbstract {
public:
    // The chest's event: message 1 of the block's file, then the touches back to the floor.
    static constexpr int eventMessage = 1;
    // Half a second of waiting, then the touches back to the floor.
    static constexpr int eventWait = 2;
    // A transfer into block 95, then 5 gold.
    static constexpr int eventTransfer = 3;
    // The stage of floor 96.
    static constexpr int eventChangeFloor = 4;

    // Registers the block class under the ids of both fixture floors.
    static void registerBlocks();
    // "load 94", "arrived 95", ... in the order the calls came.
    static std::vector<std::string>& calls();

    bool init(unsigned int id);
    void launch(int eventId) override;
    void launchOnTransfered() override;
    void load() override;
};

}  // namespace stagetest
