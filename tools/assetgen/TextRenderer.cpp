/*
 * Turns a line of text into pixels in two steps: the text is split into runs by the font that has
 * each glyph and rendered to a mask 16 pixels high, then the mask's set pixels are painted as
 * coloured squares on the target canvas. The fonts are opened on first use and kept until
 * destruction. The public methods take one process-wide lock before they touch SDL_ttf, while the
 * private ones expect it to be held already. SDL_ttf must be initialised before the first call and
 * must outlive every renderer.
 */
#include "tools/assetgen/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/Utf8Decoder.h"

namespace assetgen {

namespace {

// The mutex is not recursive, so open() and renderMask() must not lock it themselves: their
// callers already hold it.
std::mutex& freeTypeMutex() {
    static std::mutex mutex;
    return mutex;
}

constexpr int kMainCell = 8;  // the main font's own pixel size; drawn at twice that

// Copies a rendered run into the mask at (x, top), each source pixel `scale` pixels wide and
// `bold` pixels wider.
void blitRun(SDL_Surface* run, int scale, int bold, Canvas& mask, int x, int top) {
    // The conversion gives every pixel four bytes with alpha last, which is why the loop tests
    // byte 3. Rows are stepped by pitch because they may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    for (int row = 0; row < rgba->h; ++row) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col)
            if (src[col * 4 + 3] >= 128)
                mask.fillRect(x + col * scale, top + row * scale, scale + bold, scale, {255, 255, 255, 255});
    }
    SDL_FreeSurface(rgba);
}

}  // namespace

TextRenderer::TextRenderer(std::string fontPath, std::string fallbackPath)
    : fontPath_(std::move(fontPath)), fallbackPath_(std::move(fallbackPath)) {}

TextRenderer::~TextRenderer() {
    std::lock_guard lock(freeTypeMutex());
    if (main_) TTF_CloseFont(main_);
    if (fallback_) TTF_CloseFont(fallback_);
}

// Needs the lock held. A failure is final: failed_ stops later calls from retrying and logging
// again, and a font that did open stays held until the destructor closes it.
bool TextRenderer::open() {
    if (failed_) return false;
    if (main_ && fallback_) return true;
    main_ = TTF_OpenFont(fontPath_.c_str(), kMainCell);
    fallback_ = TTF_OpenFont(fallbackPath_.c_str(), kCell);
    if (!main_ || !fallback_) {
        engine::logError("bad-font", (main_ ? fallbackPath_ : fontPath_) +
                                         ": font cannot be opened: " + TTF_GetError());
        failed_ = true;
    }
    return !failed_;
}

bool TextRenderer::isUsable() {
    std::lock_guard lock(freeTypeMutex());
    return open();
}

bool TextRenderer::renderMask(const std::string& text, Canvas& mask) {
    if (!open()) return false;
    const std::u32string codePoints = engine::decodeUtf8(text);
    struct Piece {
        SDL_Surface* surface;
        int scale;
        int baselineShift;
        int bold;
    };
    std::vector<Piece> pieces;
    bool covered = true;
    int width = 0;
    for (size_t i = 0; i < codePoints.size();) {
        const bool inMain = TTF_GlyphIsProvided32(main_, codePoints[i]) != 0;
        if (!inMain && !TTF_GlyphIsProvided32(fallback_, codePoints[i])) {
            engine::logError("bad-font", "no game font has the glyph U+" +
                                             std::to_string(static_cast<unsigned>(codePoints[i])) +
                                             " of \"" + text + "\"");
            covered = false;
        }
        std::string run;
        // The first code point always matches inMain, so each run takes at least one and the outer
        // loop advances even when rendering fails below.
        for (; i < codePoints.size() &&
               (TTF_GlyphIsProvided32(main_, codePoints[i]) != 0) == inMain;
             ++i)
            engine::appendUtf8(run, codePoints[i]);
        TTF_Font* font = inMain ? main_ : fallback_;
        SDL_Surface* surface = TTF_RenderUTF8_Solid(font, run.c_str(), {255, 255, 255, 255});
        if (!surface) continue;
        // The main font is doubled (16 / 8 = 2), so its ascent doubles too: an ascent of 6 gives a
        // shift of 16 - 2 - 12 = 2 rows.
        const int scale = inMain ? kCell / kMainCell : 1;
        // Both fonts put their baseline at the same height of the 16-pixel line.
        const int shift = kCell - 2 - TTF_FontAscent(font) * scale;
        // The fallback's strokes are one pixel of its 16-pixel cell, the main font's two: the
        // fallback is widened by a pixel so both weigh the same.
        const int bold = inMain ? 0 : 1;
        pieces.push_back({surface, scale, shift, bold});
        width += surface->w * scale + bold;
    }
    // Empty text, or text whose runs all fail to render, still gives a mask one pixel wide, so
    // lineWidth() returns 1 for it.
    mask = Canvas(std::max(width, 1), kCell);
    int x = 0;
    for (const Piece& piece : pieces) {
        blitRun(piece.surface, piece.scale, piece.bold, mask, x, piece.baselineShift);
        x += piece.surface->w * piece.scale + piece.bold;
        SDL_FreeSurface(piece.surface);
    }
    return covered;
}

int TextRenderer::lineWidth(const std::string& text) {
    std::lock_guard lock(freeTypeMutex());
    Canvas mask(1, 1);
    renderMask(text, mask);
    return mask.getWidth();
}

bool TextRenderer::drawLine(Canvas& canvas, const std::string& text, int pixelSize, Color4B color,
                            int x, int y, Align align, int maxWidth) {
    if (text.empty()) return true;
    Canvas mask(1, 1);
    bool covered = false;
    {
        std::lock_guard lock(freeTypeMutex());
        covered = renderMask(text, mask);
    }
    if (failed_) return false;
    // With pixelSize 40 the scale starts at 40 / 16 = 2; a 100-pixel mask and maxWidth 150 bring
    // it down to 1. At scale 1 a line that is still too wide is drawn past maxWidth.
    int scale = std::max(1, pixelSize / kCell);
    while (scale > 1 && mask.getWidth() * scale > maxWidth) --scale;
    const int w = mask.getWidth() * scale, h = kCell * scale;
    const int left = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
    const int top = y - h / 2;
    for (int row = 0; row < kCell; ++row)
        for (int col = 0; col < mask.getWidth(); ++col)
            if (mask.pixel(col, row).a) canvas.fillRect(left + col * scale, top + row * scale, scale, scale, color);
    return covered;
}

}  // namespace assetgen
