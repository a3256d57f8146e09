/*
 * Fills a 32-bit surface with one colour, saves it as a PNG in the given temporary folder, and
 * throws with the library's message if either step fails.
 */
#include "SceneTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace scenetest {

std::string writePng(const testsupport::TemporaryFolder& dir, const std::string& name, int width, int height,
                     engine::Color4B color) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    const std::string path = dir.file(name);
    const int result = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is checked, so that throwing does not leak the surface.
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error(IMG_GetError());
    return path;
}

}  // namespace scenetest
