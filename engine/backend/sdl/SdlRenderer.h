#pragma once

#include <SDL.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/backend/sdl/ClipRegion.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/DrawList.h"

namespace engine {

// Paints a frame's draw list onto the current render target, which has the frame's pixel size:
// triangles with SDL_RenderGeometry, textured quads that sit square on the frame as texture
// copies. Outside the viewport's design area stays black; inside it is cleared to the list's
// clear colour, then the commands are painted in order with alpha blending.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);

    // Paints one frame. Only the textures named by this list are read.
    void paint(const DrawList& list);
    // The textures uploaded and still held.
    const SdlTextureCache& getTextureCache() const { return textures_; }

private:
    void toPixels(const DrawList& list);
    void pushClip(const DrawCommand& command, const Viewport& viewport);
    void popClip();
    void drawTriangles(const DrawCommand& command, const DrawList& list);
    // Axis-aligned quads go as texture copies, the triangles between them as geometry.
    void drawTexturedTriangles(SDL_Texture* texture, const Texture2D& picture,
                               const uint32_t* indices, uint32_t count);
    void drawGeometry(SDL_Texture* texture, const uint32_t* indices, uint32_t count);
    void warnOnce(const std::string& message);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    std::vector<ClipRegion> clips_;  // the region in force is the last one
    std::vector<SDL_Vertex> vertices_;  // the list's vertices in frame pixels
    std::vector<uint32_t> runIndices_;  // one geometry call's indices, from its first vertex
    std::unordered_set<std::string> warned_;
};

}  // namespace engine
