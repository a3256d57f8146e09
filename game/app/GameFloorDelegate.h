#pragma once

namespace Qv {

// What the floor tells the stage.
class GameFloorDelegate {
public:
    virtual ~GameFloorDelegate() = default;

    // A transfer has made another block current.
    virtual void onTransfered(int blockId) = 0;
};

}  // namespace Qv
