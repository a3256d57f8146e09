/*
 * Sets the stored position in a single update, if there is a node.
 */
#include "engine/actions/Place.h"

#include "engine/nodes/Node.h"

namespace engine {

void Place::update(double t) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
