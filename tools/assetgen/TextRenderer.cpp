#include "tools/assetgen/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace assetgen {

namespace {

// FreeType faces are created and destroyed one at a time; rendering on them may overlap.
std::mutex& fontLifetimeMutex() {
    static std::mutex mutex;
    return mutex;
}

constexpr int kSmallestSize = 6;

}  // namespace

TextRenderer::TextRenderer(std::string fontPath) : fontPath_(std::move(fontPath)) {}

TextRenderer::~TextRenderer() {
    std::lock_guard lock(fontLifetimeMutex());
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextRenderer::fontAt(int pixelSize) {
    if (failed_) return nullptr;
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = nullptr;
    {
        std::lock_guard lock(fontLifetimeMutex());
        font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    }
    if (!font) {
        engine::logError("bad-font", fontPath_ + ": font cannot be opened: " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = font;
    return font;
}

bool TextRenderer::isUsable() { return fontAt(12) != nullptr; }

bool TextRenderer::drawLine(Canvas& canvas, const std::string& text, int pixelSize, Color4B color,
                            int x, int y, Align align, int maxWidth) {
    if (text.empty()) return true;
    int size = std::max(pixelSize, kSmallestSize);
    TTF_Font* font = fontAt(size);
    if (!font) return false;
    int width = 0, height = 0;
    while (TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 && width > maxWidth &&
           size > kSmallestSize) {
        size = std::max(kSmallestSize, size * 9 / 10);
        font = fontAt(size);
        if (!font) return false;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    if (!rendered) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    Canvas glyphs(rgba->w, rgba->h);
    for (int row = 0; row < rgba->h; ++row) {
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col)
            glyphs.fillRect(col, row, 1, 1, {255, 255, 255, src[col * 4 + 3]});
    }
    int left = align == Align::Left ? x : align == Align::Center ? x - rgba->w / 2 : x - rgba->w;
    canvas.draw(glyphs, left, y - rgba->h / 2, color);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace assetgen
