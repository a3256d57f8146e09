/*
 * Opens fonts on first request and keeps the handles, keyed by name and pixel size, starting
 * SDL_ttf when a font first needs it. The cache owns the handles; callers only borrow them.
 */
#include "engine/backend/sdl/media/TrueTypeFontCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

TrueTypeFontCache& TrueTypeFontCache::getInstance() {
    // Never deleted, so fonts are closed only by clear(), not at program exit.
    static TrueTypeFontCache* cache = new TrueTypeFontCache();
    return *cache;
}

TTF_Font* TrueTypeFontCache::getFont(const std::string& fontFile, int pixelSize) {
    const auto key = std::make_pair(fontFile, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* font = nullptr;
    const std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) {
        Log::missingFile(fontFile);
    } else if (!TTF_WasInit() && TTF_Init() != 0) {
        logError("bad-font", std::string("cannot start SDL_ttf: ") + TTF_GetError());
    } else if (!(font = TTF_OpenFont(path.c_str(), pixelSize))) {
        logWarning("bad-font", "cannot read font " + fontFile + ": " + TTF_GetError());
    }
    fonts_.emplace(key, font);  // failures are remembered too: they are logged once
    return font;
}

void TrueTypeFontCache::clear() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    // Handles given out earlier are now invalid, and remembered failures are forgotten, so those
    // fonts are tried again.
    fonts_.clear();
}

}  // namespace engine
