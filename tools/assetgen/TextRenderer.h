#pragma once

#include <map>
#include <string>

#include "tools/assetgen/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// Writes text on canvases with one TrueType font, opened at each pixel size on first use.
// One renderer serves one thread; renderers on different threads may work at the same time.
class TextRenderer {
public:
    enum class Align { Left, Center, Right };

    explicit TextRenderer(std::string fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Writes one line of text centred vertically on y, at x by `align`, at the given pixel
    // size, shrunk until it fits in `maxWidth` pixels. Returns false when the font or the text
    // cannot be rendered (logged once per font).
    bool drawLine(Canvas& canvas, const std::string& text, int pixelSize, Color4B color, int x,
                  int y, Align align, int maxWidth);
    // True when the font file can be opened.
    bool isUsable();

private:
    TTF_Font* fontAt(int pixelSize);

    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    bool failed_ = false;
};

}  // namespace assetgen
