/*
 * Fetches the shared texture by file name, or takes one directly, and keeps it in the node.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/core/CreateWithInit.h"
#include "engine/nodes/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, size_t capacity) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(const TexturePtr& texture, size_t capacity) {
    return createWithInit<SpriteBatchNode>(texture, capacity);
}

// A null texture doesn't fail the init, so a missing file still gives a usable parent node.
bool SpriteBatchNode::init(const TexturePtr& texture, size_t capacity) {
    if (!Node::init()) return false;
    texture_ = texture;
    return true;
}

}  // namespace engine
