/*
 * Showing ignores the progress value, so any update has the full effect.
 */
#include "engine/actions/Show.h"

#include "engine/nodes/Node.h"

namespace engine {

void Show::update(double t) {
    if (target_) target_->setVisible(true);
}

}  // namespace engine
