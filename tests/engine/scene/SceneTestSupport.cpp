#include "SceneTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <random>
#include <stdexcept>

namespace scenetest {

TempDir::TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("scene-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string writePng(const TempDir& dir, const std::string& name, int width, int height,
                     engine::Color4B color) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    const std::string path = dir.file(name);
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error(IMG_GetError());
    return path;
}

LogCapture::LogCapture() {
    handle_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
        if (entry.level >= engine::LogLevel::Warning) lines_.push_back(entry.message);
    });
}

LogCapture::~LogCapture() { engine::Log::removeSink(handle_); }

bool LogCapture::contains(const std::vector<std::string>& pieces) const {
    for (const std::string& line : lines_) {
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace scenetest
