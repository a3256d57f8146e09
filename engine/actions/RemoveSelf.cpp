/*
 * Takes the node out of its parent, with cleanup, in a single update.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace engine {

void RemoveSelf::update(double t) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace engine
