#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A node that holds sprites of one texture. The draw list already merges consecutive quads of
// one texture, so it draws its children like any node; it mainly carries the shared texture.
class SpriteBatchNode : public Node {
public:
    // A batch node for an image file; a missing file is logged and gives a batch node without
    // texture. `capacity` is the number of sprites expected.
    static SpriteBatchNode* create(const std::string& fileName, size_t capacity = 29);
    static SpriteBatchNode* createWithTexture(const TexturePtr& texture, size_t capacity = 29);
    using Node::init;
    bool init(const TexturePtr& texture, size_t capacity);

    // The texture the children share (null when its file is missing).
    const TexturePtr& getTexture() const { return texture_; }

private:
    TexturePtr texture_;
};

}  // namespace engine
