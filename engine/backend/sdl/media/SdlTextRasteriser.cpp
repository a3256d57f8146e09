#include "engine/backend/sdl/media/SdlTextRasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/backend/sdl/media/TrueTypeFontCache.h"
#include "engine/core/Utf8.h"
#include "engine/core/Utf8Decoder.h"
#include "engine/nodes/LabelTextureCache.h"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A piece of a line drawn with one font, rendered as RGBA.
struct Run {
    TTF_Font* font;
    SurfacePtr pixels;
    int bold;  // extra pixels each stroke is widened by (the fallback font's strokes are thinner)
};

struct Line {
    std::vector<Run> runs;
    int width = 0;
};

// The fonts a label draws with: its own and, only when needed, the fallback.
class FontPair {
public:
    FontPair(TTF_Font* main, int pixelSize, const std::string& fallbackFontFile)
        : main_(main), pixelSize_(pixelSize), fallbackFontFile_(fallbackFontFile) {}

    // The font that draws a code point: the label's own when it has the glyph, else the
    // fallback when that has it, else the label's own (which draws its missing-glyph box).
    TTF_Font* fontFor(char32_t codePoint) {
        if (TTF_GlyphIsProvided32(main_, codePoint)) return main_;
        if (!fallback_)
            fallback_ = TrueTypeFontCache::getInstance().getFont(fallbackFontFile_, pixelSize_);
        if (fallback_ && TTF_GlyphIsProvided32(fallback_, codePoint)) return fallback_;
        return main_;
    }
    // The main font's 8-pixel cell has strokes one cell pixel wide, the fallback's 16-pixel cell
    // half as wide: fallback strokes are widened by one fallback pixel so both weigh the same.
    int boldFor(TTF_Font* font) const {
        return font == main_ ? 0 : pixelSize_ / LabelTextureCache::pixelFontCell;
    }

private:
    TTF_Font* main_;
    TTF_Font* fallback_ = nullptr;
    int pixelSize_;
    const std::string& fallbackFontFile_;
};

SurfacePtr renderRun(TTF_Font* font, const std::string& utf8) {
    SurfacePtr rendered(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Line layOutLine(const std::u32string& codePoints, FontPair& fonts) {
    Line line;
    size_t i = 0;
    while (i < codePoints.size()) {
        TTF_Font* font = fonts.fontFor(codePoints[i]);
        std::string utf8;
        for (; i < codePoints.size() && fonts.fontFor(codePoints[i]) == font; ++i)
            appendUtf8(utf8, codePoints[i]);
        SurfacePtr pixels = renderRun(font, utf8);
        if (!pixels) continue;
        const int bold = fonts.boldFor(font);
        line.width += pixels->w + bold;
        line.runs.push_back({font, std::move(pixels), bold});
    }
    return line;
}

// Draws white pixels with the run's coverage over the canvas at (x, y), clipped to it, and again
// at each of the next `bold` pixels to the right.
void blend(std::vector<uint8_t>& canvas, int canvasWidth, int canvasHeight, SDL_Surface* run, int x,
           int y, int bold) {
    SDL_LockSurface(run);
    for (int row = 0; row < run->h; ++row) {
        const int cy = y + row;
        if (cy < 0 || cy >= canvasHeight) continue;
        const auto* source =
            static_cast<const uint8_t*>(run->pixels) + static_cast<size_t>(row) * run->pitch;
        for (int column = 0; column < run->w; ++column)
            for (int widen = 0; widen <= bold; ++widen) {
                const int cx = x + column + widen;
                if (cx < 0 || cx >= canvasWidth) continue;
                uint8_t* target = &canvas[(static_cast<size_t>(cy) * canvasWidth + cx) * 4];
                const int coverage = source[column * 4 + 3];
                target[3] = static_cast<uint8_t>(std::max<int>(coverage, target[3]));
            }
    }
    SDL_UnlockSurface(run);
}

// How far into the free space a line (or the block of lines) starts: 0, half or all of it.
int alignedOffset(int space, int used, TextHAlignment alignment) {
    if (alignment == TextHAlignment::Left) return 0;
    return alignment == TextHAlignment::Center ? (space - used) / 2 : space - used;
}

int alignedOffset(int space, int used, TextVAlignment alignment) {
    if (alignment == TextVAlignment::Top) return 0;
    return alignment == TextVAlignment::Center ? (space - used) / 2 : space - used;
}

}  // namespace

TexturePtr SdlTextRasteriser::rasterise(const LabelTextureKey& key, const std::string& fallbackFontFile) {
    TTF_Font* main = TrueTypeFontCache::getInstance().getFont(key.fontFile, key.pixelSize);
    if (!main) return nullptr;
    FontPair fonts(main, key.pixelSize, fallbackFontFile);

    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        const size_t end = key.text.find('\n', start);
        lines.push_back(
            layOutLine(decodeUtf8(std::string_view(key.text).substr(start, end - start)), fonts));
        if (end == std::string::npos) break;
        start = end + 1;
    }

    int lineHeight = TTF_FontLineSkip(main);
    int ascent = TTF_FontAscent(main);
    int textWidth = 0;
    for (const Line& line : lines) {
        textWidth = std::max(textWidth, line.width);
        for (const Run& run : line.runs) {
            lineHeight = std::max(lineHeight, TTF_FontLineSkip(run.font));
            ascent = std::max(ascent, TTF_FontAscent(run.font));
        }
    }
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    const int width = key.boxWidth > 0 ? key.boxWidth : textWidth;
    const int height = key.boxHeight > 0 ? key.boxHeight : textHeight;
    if (width <= 0 || height <= 0) return nullptr;

    std::vector<uint8_t> canvas(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 3; i < canvas.size(); i += 4) canvas[i] = 0;
    int y = alignedOffset(height, textHeight, key.vertical);
    for (const Line& line : lines) {
        int x = alignedOffset(width, line.width, key.horizontal);
        for (const Run& run : line.runs) {
            blend(canvas, width, height, run.pixels.get(), x,
                  y + ascent - TTF_FontAscent(run.font), run.bold);
            x += run.pixels->w + run.bold;
        }
        y += lineHeight;
    }
    return std::make_shared<const Texture2D>(width, height, std::move(canvas), "label:" + key.text);
}

void SdlTextRasteriser::closeFonts() { TrueTypeFontCache::getInstance().clear(); }

}  // namespace engine
