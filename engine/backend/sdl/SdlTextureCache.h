#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

// SDL copies of the engine's textures, uploaded once and keyed by texture id; once uploaded, a
// texture read from a file lets go of its own pixels. The engine texture may be destroyed at
// any time, so entries are never read back through it: an entry that no frame has used for a
// while is simply destroyed.
class SdlTextureCache {
public:
    // Frames an entry may stay unused before it is destroyed.
    static constexpr uint64_t kIdleFramesBeforeEviction = 300;

    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The SDL texture of a texture drawn in the current frame, uploaded on first use; null
    // when it cannot be uploaded (logged once, naming the texture).
    SDL_Texture* get(const Texture2D& texture);
    // Ends the current frame and destroys the entries it has left idle for too long.
    void endFrame();
    // Number of textures held.
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsedFrame = 0;
    };
    SDL_Texture* upload(const Texture2D& texture) const;

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
