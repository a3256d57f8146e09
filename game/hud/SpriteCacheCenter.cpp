/*
 * Keeps one batch node per registered entry and passes frame look-ups on to the engine's frame
 * cache. Names and nodes lie in two parallel vectors, so entry i of one belongs to entry i of the
 * other, and whatever changes one must change the other at the same index. Look-ups go through one
 * linear search, which is why the oldest of several equal names wins.
 */
#include "game/hud/SpriteCacheCenter.h"

#include <algorithm>

#include "engine/nodes/SpriteFrameCache.h"
#include "game/app/GameApplication.h"

namespace Qv {

// The registry is a member of the game session, so the pointer is borrowed and must not be
// deleted.
SpriteCacheCenter* SpriteCacheCenter::getInstance() { return &GameApplication::getSession().spriteCache; }

void SpriteCacheCenter::registerPlist(const std::string& name) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
}

engine::SpriteFrame* SpriteCacheCenter::getSpriteFrameWithName(const std::string& name) const {
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

void SpriteCacheCenter::registerSpriteBatchNodeWithName(const std::string& name) {
    names.push_back(name);
    batchNodes.emplace_back(engine::SpriteBatchNode::create(name, batchNodeCapacity));
}

size_t SpriteCacheCenter::indexOf(const std::string& name) const {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

engine::SpriteBatchNode* SpriteCacheCenter::getRegisteredSpriteBatchNodeWithName(
    const std::string& name) const {
    const size_t index = indexOf(name);
    // An index equal to the size means the name was not found; the raw pointer stays backed by the
    // registry only while its entry exists.
    return index < names.size() ? batchNodes[index].get() : nullptr;
}

engine::SpriteBatchNode* SpriteCacheCenter::getSpriteBatchNodeWithName(
    const std::string& name) const {
    return getRegisteredSpriteBatchNodeWithName(name);
}

bool SpriteCacheCenter::isSpriteBatchNodeNameRegistered(const std::string& name) const {
    return indexOf(name) < names.size();
}

engine::SpriteBatchNode* SpriteCacheCenter::createSpriteBatchNodeWithName(const std::string& name) {
    registerSpriteBatchNodeWithName(name);
    return getRegisteredSpriteBatchNodeWithName(name);
}

engine::SpriteBatchNode* SpriteCacheCenter::getOrCreateSpriteBatchNodeWithName(
    const std::string& name) {
    // Goes by the node, not the name: an entry holding a null node would count as absent here and
    // a second entry would be appended.
    if (engine::SpriteBatchNode* registered = getRegisteredSpriteBatchNodeWithName(name))
        return registered;
    return createSpriteBatchNodeWithName(name);
}

void SpriteCacheCenter::eraseRegisteredSpriteBatchNodeWithName(const std::string& name) {
    // With the names a, b, a, erasing a leaves b, a, and the next look-up of a finds the former
    // second entry.
    const size_t index = indexOf(name);
    if (index == names.size()) return;
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
    batchNodes.erase(batchNodes.begin() + static_cast<std::ptrdiff_t>(index));
}

void SpriteCacheCenter::releaseSpriteBatchNodeWithName(const std::string& name) {
    eraseRegisteredSpriteBatchNodeWithName(name);
}

void SpriteCacheCenter::clearSpriteBatchNodeCache() {
    names.clear();
    batchNodes.clear();
}

}  // namespace Qv
