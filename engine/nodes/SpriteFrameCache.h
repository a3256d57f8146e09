#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

// The named frames of the registered atlases.
//
// Atlas format (an XML or binary property list, written by tools/assetgen): a root dictionary
//   "frames"   → dictionary from frame name to { "frame": "{{x,y},{w,h}}" } — the frame's
//                rectangle in texture pixels, origin at the top left of the texture; frames
//                are neither rotated nor trimmed;
//   "metadata" → { "textureFileName": "NAME.png", "size": "{w,h}" } — the texture, a file
//                beside the atlas, and its size in pixels.
// A missing file, a missing key or a malformed rectangle is logged with the file and the key;
// the frames that are well-formed are registered. A registered frame is made again from its
// atlas when asked for after removeUnusedSpriteFrames let it go, so that an atlas's pixels
// stay in memory only while something shows them.
class SpriteFrameCache {
public:
    // The process-wide cache.
    static SpriteFrameCache& getInstance();

    // Registers every frame of an atlas file (once per file).
    void addSpriteFramesWithFile(const std::string& atlasFile);
    // Registers the frames of an atlas already read from `atlasFile` (named in the log lines;
    // the texture is looked up beside it).
    void addSpriteFramesWithDictionary(const Value& root, const std::string& atlasFile);
    bool isSpriteFramesWithFileLoaded(const std::string& atlasFile) const;
    // Registers one frame under a name, replacing a frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame with that name, or null (an unknown name is logged once).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Forgets every frame and atlas.
    void removeSpriteFrames();
    // Lets go of the atlas frames that nothing but the cache holds (they are made again on
    // demand), so that their textures can be released.
    void removeUnusedSpriteFrames();

private:
    // Where a registered atlas frame comes from.
    struct AtlasFrame {
        std::string texture;
        Rect rectInPixels;
    };

    SpriteFrameCache() = default;
    mutable std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, AtlasFrame> atlasFrames_;
    std::set<std::string> loadedFiles_;
    mutable std::set<std::string> reportedMissing_;
};

}  // namespace engine
