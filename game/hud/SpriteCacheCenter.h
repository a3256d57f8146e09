#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrame.h"

namespace Qv {

// The registry of sprite atlases and of the batch nodes shared by everything drawn from one
// texture. Names are compared as whole, case-sensitive strings; a name may be registered twice
// and lookups find its first entry.
class SpriteCacheCenter {
public:
    // Initial capacity of every batch node the registry creates.
    static constexpr size_t batchNodeCapacity = 29;

    // The game session's registry.
    static SpriteCacheCenter* getInstance();

    // Loads every frame of the atlas file into the engine's frame cache; a missing file loads
    // nothing.
    void registerPlist(const std::string& name);
    // The cached frame of that name, or null.
    engine::SpriteFrame* getSpriteFrameWithName(const std::string& name) const;

    // Creates a batch node for the texture file and appends it under that name.
    void registerSpriteBatchNodeWithName(const std::string& name);
    // The batch node of the first entry with that name, or null.
    engine::SpriteBatchNode* getRegisteredSpriteBatchNodeWithName(const std::string& name) const;
    // The same look-up as getRegisteredSpriteBatchNodeWithName.
    engine::SpriteBatchNode* getSpriteBatchNodeWithName(const std::string& name) const;
    // Whether an entry with that name exists.
    bool isSpriteBatchNodeNameRegistered(const std::string& name) const;
    // Registers a new entry, then gives the first entry of that name.
    engine::SpriteBatchNode* createSpriteBatchNodeWithName(const std::string& name);
    // The registered batch node, or a newly registered one when there is none.
    engine::SpriteBatchNode* getOrCreateSpriteBatchNodeWithName(const std::string& name);
    // Removes the first entry of that name, keeping the order of the others.
    void eraseRegisteredSpriteBatchNodeWithName(const std::string& name);
    // The same removal as eraseRegisteredSpriteBatchNodeWithName.
    void releaseSpriteBatchNodeWithName(const std::string& name);
    // Removes every entry.
    void clearSpriteBatchNodeCache();

private:
    friend class GameSession;
    SpriteCacheCenter() = default;
    // Index of the first entry with that name, or names.size().
    size_t indexOf(const std::string& name) const;

    std::vector<std::string> names;
    std::vector<engine::RefPtr<engine::SpriteBatchNode>> batchNodes;
};

}  // namespace Qv
