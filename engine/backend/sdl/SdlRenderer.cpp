/*
 * Replays a draw list through SDL: vertices are first converted to frame pixels, then each command
 * either changes the stack of clip regions or draws triangles under its top region. Textured
 * triangles are split into quads that can be copied and runs of the rest, which go out as
 * geometry, in list order. Commands with bad ranges or indices are skipped with a warning, given
 * once per text. The frame must already be the current render target when painting starts.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/QuadCopy.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The frame pixels (y from the top) covered by a rectangle in design points.
SDL_Rect pixelRect(const Viewport& viewport, const Rect& points) {
    const Vec2 a = viewport.pixelFromPoint(points.origin);
    const Vec2 b = viewport.pixelFromPoint({points.getMaxX(), points.getMaxY()});
    // Sorting the edges keeps width and height from turning negative, whichever way the conversion
    // points the axes.
    const int left = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int right = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int top = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int bottom = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {left, top, right - left, bottom - top};
}

// The design area of the frame: the viewport's offsets are the borders on each side.
SDL_Rect designArea(const Viewport& viewport) {
    const SDL_Rect frame{0, 0, viewport.frameWidth, viewport.frameHeight};
    const int borderX = static_cast<int>(std::lround(viewport.offsetX));
    const int borderY = static_cast<int>(std::lround(viewport.offsetY));
    // A 1280 by 720 frame with offsetX 160 and offsetY 0 gives 960 by 720 at x 160. Negative
    // offsets make the area larger than the frame, which the intersection cuts back.
    const SDL_Rect area{borderX, borderY, viewport.frameWidth - 2 * borderX,
                        viewport.frameHeight - 2 * borderY};
    SDL_Rect visible{0, 0, 0, 0};
    SDL_IntersectRect(&frame, &area, &visible);
    return visible;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {}

void SdlRenderer::paint(const DrawList& list) {
    const SDL_Rect area = designArea(list.viewport);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending, the clear colour replaces the black whatever its alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Color4B clear = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, &area);
    // Untextured geometry follows this mode; textures carry their own, set at upload.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    toPixels(list);
    // The design area stays at the bottom of the stack, because popClip refuses to remove it, so
    // clips_.back() is valid for each command.
    clips_.assign(1, ClipRegion(area));
    for (const DrawCommand& command : list.commands) {
        switch (command.type) {
            case DrawCommand::Type::Triangles: drawTriangles(command, list); break;
            case DrawCommand::Type::PushClip: pushClip(command, list.viewport); break;
            case DrawCommand::Type::PopClip: popClip(); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.endFrame();
}

void SdlRenderer::toPixels(const DrawList& list) {
    vertices_.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& from = list.vertices[i];
        const Vec2 pixel = list.viewport.pixelFromPoint(from.position);
        // Renderers cannot wrap textures: coordinates past the edge are held at it.
        vertices_[i] = {{pixel.x, pixel.y},
                        {from.color.r, from.color.g, from.color.b, from.color.a},
                        {std::clamp(from.texCoord.x, 0.0f, 1.0f),
                         std::clamp(from.texCoord.y, 0.0f, 1.0f)}};
    }
}

void SdlRenderer::pushClip(const DrawCommand& command, const Viewport& viewport) {
    const SDL_Rect rect = pixelRect(viewport, command.clipRect);
    // Nested clips build on the region in force. This reference may dangle once push_back has
    // grown the vector.
    const ClipRegion& current = clips_.back();
    clips_.push_back(command.inverted ? current.outside(rect) : current.inside(rect));
}

void SdlRenderer::popClip() {
    if (clips_.size() > 1)
        clips_.pop_back();
    else
        warnOnce("draw list pops a clip it never pushed; ignored");
}

void SdlRenderer::drawTriangles(const DrawCommand& command, const DrawList& list) {
    const ClipRegion& clip = clips_.back();
    if (command.indexCount == 0 || clip.isEmpty()) return;
    // Compared by subtraction so that first index plus count cannot wrap round: with 100 indices,
    // first 90 and count 20 fail as 20 > 10.
    if (command.firstIndex > list.indices.size() ||
        command.indexCount > list.indices.size() - command.firstIndex) {
        warnOnce("draw list command reaches past its indices; skipped");
        return;
    }
    const uint32_t* indices = list.indices.data() + command.firstIndex;
    // Later steps index vertices_ unchecked and rely on this test.
    if (std::any_of(indices, indices + command.indexCount,
                    [&](uint32_t index) { return index >= vertices_.size(); })) {
        warnOnce("draw list command names a vertex it does not have; skipped");
        return;
    }
    SDL_Texture* texture = nullptr;
    if (command.texture) {
        texture = textures_.get(*command.texture);
        if (!texture) return;
    }
    // SDL clips to one rectangle at a time, so the command is drawn again for each one of the
    // region.
    for (const SDL_Rect& rect : clip.getRects()) {
        SDL_RenderSetClipRect(renderer_, &rect);
        if (texture)
            drawTexturedTriangles(texture, *command.texture, indices, command.indexCount);
        else
            drawGeometry(nullptr, indices, command.indexCount);
    }
}

void SdlRenderer::drawTexturedTriangles(SDL_Texture* texture, const Texture2D& picture,
                                        const uint32_t* indices, uint32_t count) {
    // Indices from runStart up to i wait to be drawn as geometry. For triangle, quad, triangle (12
    // indices), the run 0 to 3 is drawn, then the quad at 3, and the run 9 to 12 after the loop.
    uint32_t runStart = 0;
    uint32_t i = 0;
    while (i < count) {
        const std::optional<QuadCopy> copy =
            i + 6 <= count ? QuadCopy::fromTriangles(vertices_.data(), indices + i,
                                                     picture.getPixelWidth(),
                                                     picture.getPixelHeight())
                           : std::nullopt;
        if (!copy) {
            i += 3;
            continue;
        }
        // The waiting triangles come before the quad in the list, and must be painted first for
        // overlaps to blend in order.
        drawGeometry(texture, indices + runStart, i - runStart);
        copy->paint(renderer_, texture);
        i += 6;
        runStart = i;
    }
    drawGeometry(texture, indices + runStart, count - runStart);
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const uint32_t* indices, uint32_t count) {
    // An empty run is normal between adjoining quads, and has no smallest index to read.
    if (count == 0) return;
    // SDL checks every vertex it is given, so it gets only the span these triangles use.
    const auto [low, high] = std::minmax_element(indices, indices + count);
    // Indices 100, 102, 101 become 0, 2, 1 over three vertices starting at number 100.
    const uint32_t base = *low;
    runIndices_.resize(count);
    std::transform(indices, indices + count, runIndices_.begin(),
                   [base](uint32_t index) { return index - base; });
    const SDL_Vertex* first = vertices_.data() + base;
    if (SDL_RenderGeometryRaw(renderer_, texture, &first->position.x, sizeof(SDL_Vertex),
                              &first->color, sizeof(SDL_Vertex), &first->tex_coord.x,
                              sizeof(SDL_Vertex), static_cast<int>(*high - base + 1),
                              runIndices_.data(), static_cast<int>(count),
                              sizeof(uint32_t)) != 0)
        warnOnce(std::string("draw list triangles rejected: ") + SDL_GetError());
}

void SdlRenderer::warnOnce(const std::string& message) {
    if (warned_.insert(message).second) logWarning("render", message);
}

}  // namespace engine
