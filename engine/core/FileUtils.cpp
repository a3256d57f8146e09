/*
 * Turns resource names into paths on disk and reads whole files from them. Every read goes through
 * fullPathForFilename, so relative names follow the resource root that is set at the time of the
 * call, and an empty path stands for failure along the way.
 */
#include "engine/core/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return *instance;
}

void FileUtils::setResourceRoot(const std::string& path) { resourceRoot_ = path; }

void FileUtils::setWritablePath(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    writablePath_ = path;
    if (writablePath_.empty() || writablePath_.back() != '/') writablePath_ += '/';
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    fs::path path(name);
    if (!path.is_absolute()) path = fs::path(resourceRoot_) / path;
    std::error_code ec;
    // The error_code overload gives false instead of throwing when the path cannot be queried; a
    // directory gives "" too.
    return fs::is_regular_file(path, ec) ? path.string() : "";
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const {
    return !fullPathForFilename(nameOrPath).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& nameOrPath) const {
    std::string path = fullPathForFilename(nameOrPath);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Stream buffer iterators copy raw bytes without skipping white space, and the {} is the
    // end-of-stream iterator.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& nameOrPath) const {
    auto data = getDataFromFile(nameOrPath);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

}  // namespace engine
