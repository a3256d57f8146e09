#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

// The TrueType fonts opened through SDL2_ttf, by resource name and pixel size, each opened
// once. A missing font file logs `missing file: NAME`; an unreadable one logs its name.
class TrueTypeFontCache {
public:
    // The process-wide cache.
    static TrueTypeFontCache& getInstance();

    // The font of a resource name at a size in pixels, or null when it cannot be opened.
    TTF_Font* getFont(const std::string& fontFile, int pixelSize);
    // Closes every font.
    void clear();

private:
    TrueTypeFontCache() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine
