/*
 * Reads atlases into two tables: frames_ holds live frame objects, and atlasFrames_ remembers the
 * texture file and rectangle from which an atlas frame can be made again. Lookups try the first
 * table, then rebuild from the second. To free an atlas's memory, call removeUnusedSpriteFrames
 * before TextureCache::removeUnusedTextures, because each cached frame holds its texture and makes
 * it count as used.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/nodes/TextureCache.h"

namespace engine {

namespace {

// The resource name of a file named relative to the folder of `atlasFile`.
std::string besideAtlas(const std::string& atlasFile, const std::string& name) {
    // For example, "ui/icons.plist" and "icons.png" give "ui/icons.png", while an atlas name
    // without a slash gives "icons.png" alone.
    const size_t slash = atlasFile.find_last_of('/');
    return slash == std::string::npos ? name : atlasFile.substr(0, slash + 1) + name;
}

void logBadKey(const std::string& atlasFile, const std::string& key, const std::string& problem) {
    logWarning("bad-value", atlasFile + ": key " + key + ": " + problem);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasFile) {
    if (isSpriteFramesWithFileLoaded(atlasFile)) return;
    const Value root = Plist::readFile(atlasFile);
    if (root.isNull()) return;  // missing or malformed: logged by the reader
    // A file that could not be read never gets here, so a later call tries it again.
    loadedFiles_.insert(atlasFile);
    addSpriteFramesWithDictionary(root, atlasFile);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const Value& root, const std::string& atlasFile) {
    const Value& frames = root["frames"];
    if (frames.getType() != Value::Type::Dictionary) {
        logBadKey(atlasFile, "frames", "missing or not a dictionary");
        return;
    }
    const Value& textureValue = root["metadata"]["textureFileName"];
    if (textureValue.getType() != Value::Type::String || textureValue.asString().empty()) {
        logBadKey(atlasFile, "metadata.textureFileName", "missing, empty or not a string");
        return;
    }
    const std::string textureName = textureValue.asString();
    const std::string textureFile = besideAtlas(atlasFile, textureName);
    const TexturePtr texture = TextureCache::getInstance().addImage(textureFile);
    if (!texture) {
        logBadKey(atlasFile, "metadata.textureFileName", "the texture " + textureName + " cannot be loaded");
        return;
    }

    const Rect bounds(0, 0, static_cast<float>(texture->getPixelWidth()),
                      static_cast<float>(texture->getPixelHeight()));
    for (const auto& [name, entry] : frames.asValueMap()) {
        const std::string key = "frames." + name + ".frame";
        if (entry["frame"].getType() != Value::Type::String) {
            logBadKey(atlasFile, key, "missing or not a string");
            continue;
        }
        const Rect rect = rectFromString(entry["frame"].asString());
        // Touching the texture's edge is allowed: in a texture 256 wide, x = 200 with width 56
        // ends at 256 and passes, while width 57 is refused. A bad entry is skipped and the rest
        // are still registered.
        if (rect.size.width <= 0 || rect.size.height <= 0 || rect.getMinX() < 0 ||
            rect.getMinY() < 0 || rect.getMaxX() > bounds.getMaxX() ||
            rect.getMaxY() > bounds.getMaxY()) {
            logBadKey(atlasFile, key,
                      "not a rectangle inside the texture: " + entry["frame"].asString());
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, rect), name);
        // This must come after addSpriteFrame, which erases the name's atlas entry; in the other
        // order the frame could not be made again.
        atlasFrames_[name] = {textureFile, rect};
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& atlasFile) const {
    return loadedFiles_.count(atlasFile) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
    // A frame registered directly has no atlas to come back from. Dropping any older atlas entry
    // of that name keeps removeUnusedSpriteFrames from discarding it and a lookup from rebuilding
    // the frame it replaced.
    atlasFrames_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second.get();
    if (auto atlas = atlasFrames_.find(name); atlas != atlasFrames_.end()) {
        if (SpriteFrame* frame = SpriteFrame::create(TextureCache::getInstance().addImage(atlas->second.texture),
                                                     atlas->second.rectInPixels)) {
            // Storing the rebuilt frame lets later lookups share it; the tables touched here are
            // mutable because the lookup is const.
            frames_[name] = frame;
            return frame;
        }
    }
    // Reached for an unknown name and also for a known atlas frame whose texture no longer loads.
    // The insert succeeds only the first time, which limits the log to one line per name.
    if (reportedMissing_.insert(name).second) logWarning("missing-frame", "missing sprite frame: " + name);
    return nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(frames_, [this](const auto& entry) {
        // A count of 1 is the cache's own reference. Frames without an atlas entry are kept even
        // when unused, since nothing could make them again.
        return entry.second->getReferenceCount() == 1 && atlasFrames_.contains(entry.first);
    });
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    atlasFrames_.clear();
    // Clearing the loaded files too is what allows the same atlases to be registered again.
    loadedFiles_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
