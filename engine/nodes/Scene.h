#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what is on screen: as large as the design area, placed by its bottom-left
// corner at the origin.
class Scene : public Node {
public:
    // An empty scene as large as the design area.
    static Scene* create();
    bool init() override;
};

}  // namespace engine
