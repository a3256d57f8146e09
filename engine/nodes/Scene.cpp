/*
 * Sets up a root node the size of the window, with its bottom-left corner at its position and
 * scaling about its centre.
 */
#include "engine/nodes/Scene.h"

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() { return createWithInit<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace engine
