/*
 * Hides the node in a single update, if there is one.
 */
#include "engine/actions/Hide.h"

#include "engine/nodes/Node.h"

namespace engine {

void Hide::update(double t) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
