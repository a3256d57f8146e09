#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// Writes text on canvases in the game's two pixel fonts: the main font (an 8-pixel cell, drawn
// twice as large) and the fallback for the glyphs it lacks (a 16-pixel cell), so both share one
// 16-pixel line with one baseline. A line is enlarged by a whole factor, never smoothed.
// SDL_ttf keeps one FreeType library for all its fonts; FreeType allows rendering on one library
// from one thread at a time only, so every font call of every renderer takes one shared lock.
class TextRenderer {
public:
    enum class Align { Left, Center, Right };
    static constexpr int kCell = 16;  // pixels of one line at scale 1

    TextRenderer(std::string fontPath, std::string fallbackPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Writes one line of text centred vertically on y, at x by `align`, at the largest whole
    // multiple of the cell not above `pixelSize` (at least one cell) that fits in `maxWidth`
    // pixels. Returns false when a font cannot be opened or a glyph is in neither font.
    bool drawLine(Canvas& canvas, const std::string& text, int pixelSize, Color4B color, int x,
                  int y, Align align, int maxWidth);
    // The width in pixels of the line at scale 1.
    int lineWidth(const std::string& text);
    // True when both font files can be opened.
    bool isUsable();

private:
    bool open();
    // The line as a one-cell-high white mask; false when a glyph is in neither font.
    bool renderMask(const std::string& text, Canvas& mask);

    std::string fontPath_;
    std::string fallbackPath_;
    TTF_Font* main_ = nullptr;
    TTF_Font* fallback_ = nullptr;
    bool failed_ = false;
};

}  // namespace assetgen
