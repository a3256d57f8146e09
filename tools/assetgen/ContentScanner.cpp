/*
 * Gathers from a folder of plist files the numbers that picture, atlas and sound names are built
 * from, and passes them to the asset catalogue. scan parses the files in sorted order and runs two
 * collectors on each parsed root: one reads the imageId of the top-level entries, the other walks
 * the whole tree for sound names. Both fill one map from name pattern to a set of numbers, so a
 * number used in many places counts once. apply then asks the catalogue to extend one range for
 * each pattern in the map.
 */
#include "tools/assetgen/ContentScanner.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The patterns whose first number is the "imageId" of an entry of this file.
std::vector<std::string> imagePatternsFor(const std::string& fileName, int objectType) {
    if (startsWith(fileName, "accessible_image_")) return {"image_%d.png"};
    if (startsWith(fileName, "animation_image_")) return {"animation_images_%d.plist"};
    if (startsWith(fileName, "gimic_")) return {"gimic_%d.png", "gimic_images_%d.plist"};
    static const std::regex objectFile(R"(object_\d+\.plist)");
    // The whole file name has to match, so "object_12.plist" passes and "object_12_old.plist" does
    // not; types other than 1 and 2 fall through to the empty list.
    if (std::regex_match(fileName, objectFile)) {
        if (objectType == 1) return {"object_%d_%d.png"};
        if (objectType == 2) return {"object_%d_%d_%d.png"};
    }
    return {};
}

// An integer, or a string of digits as the loaders also accept; nothing for any other value.
std::optional<int> pictureNumber(const engine::Value& value) {
    if (value.getType() == engine::Value::Type::Integer) return value.asInt();
    if (value.getType() != engine::Value::Type::String) return std::nullopt;
    static const std::regex number(R"(-?\d+)");
    if (!std::regex_match(value.asString(), number)) return std::nullopt;
    return value.asInt();
}

void collectSounds(const engine::Value& value, ContentScanner::Additions& out) {
    static const std::regex sound(R"((se|bgm)_(\d+)\.mp3)");
    switch (value.getType()) {
        case engine::Value::Type::String: {
            std::smatch match;
            const std::string& text = value.asString();
            // Only a string that is a sound name from end to end counts: "se_12.mp3" adds 12 under
            // "se_%d.mp3", while a longer sentence that mentions it adds nothing.
            if (std::regex_match(text, match, sound))
                out[match[1].str() + "_%d.mp3"].insert(std::stoi(match[2].str()));
            break;
        }
        case engine::Value::Type::Array:
            for (const auto& item : value.asValueVector()) collectSounds(item, out);
            break;
        case engine::Value::Type::Dictionary:
            for (const auto& [key, item] : value.asValueMap()) collectSounds(item, out);
            break;
        default: break;
    }
}

void collectImages(const std::string& path, const engine::Value& root,
                   ContentScanner::Additions& out) {
    // The bare file name selects the patterns; the full path is kept for the log message.
    std::string fileName = fs::path(path).filename().string();
    const auto& entries = root.asValueVector();
    for (size_t i = 0; i < entries.size(); ++i) {
        const engine::Value& entry = entries[i];
        if (!entry.hasKey("imageId")) continue;
        std::optional<int> image = pictureNumber(entry["imageId"]);
        if (!image) {
            engine::logWarning("bad-value", path + ": entry " + std::to_string(i) +
                               ": key imageId is not a number");
            continue;
        }
        if (*image < 0) continue;  // -1 stands for "no picture"
        for (const auto& pattern : imagePatternsFor(fileName, entry["type"].asInt()))
            out[pattern].insert(*image);
    }
}

}  // namespace

ContentScanner::Additions ContentScanner::scan(const std::string& contentDir) {
    Additions additions;
    std::error_code error;
    // With an error code passed in, a missing folder yields false here instead of an exception.
    if (!fs::is_directory(contentDir, error)) return additions;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(contentDir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".plist")
            files.push_back(entry.path().string());
    // Directory iteration has no defined order, so sorting keeps the log lines in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        engine::Value root = engine::Plist::readFile(path);
        collectImages(path, root, additions);
        collectSounds(root, additions);
    }
    return additions;
}

void ContentScanner::apply(const Additions& additions, AssetCatalog& catalog) {
    for (const auto& [pattern, numbers] : additions)
        if (!catalog.extendFirstRange(pattern, std::vector<int>(numbers.begin(), numbers.end())))
            engine::logWarning("bad-catalogue", "asset catalogue: no family " + pattern + " for the content's numbers");
}

}  // namespace assetgen
