// Atlas bytes through the frame cache's value-taking entry point, as the game registers its
// atlases. Run from the resource folder (scripts/fuzz does), so that textures named by the
// input are real pictures. Every frame registered must lie inside its texture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setStderrLevel(engine::LogLevel::Error), true);
    (void)quiet;
    const engine::Value root = engine::Plist::parse(data, size, "fuzz.plist");
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithDictionary(root, "fuzz.plist");
    for (const auto& [name, entry] : root["frames"].asValueMap()) {
        const engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        if (!frame) continue;
        const engine::Rect rect = frame->getRectInPixels();
        const engine::TexturePtr& texture = frame->getTexture();
        if (!texture || rect.getMinX() < 0 || rect.getMinY() < 0 ||
            rect.getMaxX() > static_cast<float>(texture->getPixelWidth()) ||
            rect.getMaxY() > static_cast<float>(texture->getPixelHeight()))
            __builtin_trap();
    }
    cache.removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    return 0;
}
