/*
 * Turns the catalogue into a list of jobs, one for each atlas, picture file and sound, and runs
 * them on several threads that take job numbers from a shared counter. The output folder is
 * created first, because the writing methods only open files inside it. A job that fails clears a
 * shared flag but does not stop the others, so one run reports as many failures as it can.
 */
#include "tools/assetgen/AssetGenerator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/Mp3Encoder.h"
#include "tools/assetgen/ToneSynth.h"

namespace assetgen {

AssetGenerator::AssetGenerator(AssetCatalog catalog, std::string outputDir, PaintSources sources,
                               int threads)
    : catalog_(std::move(catalog)), outputDir_(std::move(outputDir)), sources_(std::move(sources)),
      threads_(std::max(1, threads)) {}

std::string AssetGenerator::pathOf(const std::string& name) const {
    return (std::filesystem::path(outputDir_) / name).string();
}

// The stream is tested once, after the write. That covers a failed open too, since writing to a
// stream that did not open does nothing.
bool AssetGenerator::writeFile(const std::string& name, const void* data, size_t size) {
    std::string path = pathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        engine::logError("write-failed", path + ": cannot be written");
        return false;
    }
    ++written_;
    return true;
}

bool AssetGenerator::makePicture(const Asset& asset, AssetPainter& painter) {
    auto picture = painter.paint(asset);
    if (!picture || !picture->savePng(pathOf(asset.name))) return false;
    ++written_;
    return true;
}

bool AssetGenerator::makeAtlas(const Atlas& atlas, AssetPainter& painter) {
    std::vector<Canvas> frames;
    // The pictures stay in the order of the atlas's frames, because the packer pairs picture i
    // with name i.
    frames.reserve(atlas.frames.size());
    for (const auto& frame : atlas.frames) {
        auto picture = painter.paint(frame);
        // One bad frame gives up the whole atlas before either of its files is written.
        if (!picture) return false;
        frames.push_back(std::move(*picture));
    }
    PackedAtlas packed = AtlasPacker::pack(atlas, frames);
    if (!packed.texture.savePng(pathOf(atlas.textureName()))) return false;
    ++written_;
    std::string xml = engine::Plist::toXml(packed.plist);
    return writeFile(atlas.name, xml.data(), xml.size());
}

bool AssetGenerator::makeSound(const Asset& asset) {
    std::vector<int16_t> samples = ToneSynth::synthesize(asset);
    if (samples.empty()) {
        engine::logError("bad-catalogue", asset.name + ": unknown sound look '" + asset.look + "'");
        return false;
    }
    std::vector<uint8_t> mp3 = Mp3Encoder::encode(samples, ToneSynth::kSampleRate);
    if (mp3.empty()) return false;
    return writeFile(asset.name, mp3.data(), mp3.size());
}

bool AssetGenerator::run() {
    // The count covers one run only, so a second run starts again from zero.
    written_ = 0;
    std::error_code error;
    std::filesystem::create_directories(outputDir_, error);
    if (error) {
        engine::logError("write-failed", outputDir_ + ": cannot be created: " + error.message());
        return false;
    }
    // The biggest jobs (the atlases, largest first) start first so that the threads finish
    // together.
    std::vector<Atlas> atlases = catalog_.expandAtlases();
    std::stable_sort(atlases.begin(), atlases.end(), [](const Atlas& a, const Atlas& b) {
        return a.frames.size() > b.frames.size();
    });
    // The jobs keep references to elements of `atlases` and `files`, so neither vector may change
    // once its jobs are made, and both must outlive the threads.
    std::vector<Job> jobs;
    for (const auto& atlas : atlases)
        jobs.push_back([this, &atlas](AssetPainter& painter) { return makeAtlas(atlas, painter); });
    std::vector<Asset> files = catalog_.expandFiles();
    for (const auto& asset : files) {
        if (asset.isSound()) jobs.push_back([this, &asset](AssetPainter&) { return makeSound(asset); });
        else jobs.push_back([this, &asset](AssetPainter& painter) { return makePicture(asset, painter); });
    }

    std::atomic<size_t> next{0};
    std::atomic<bool> allMade{true};
    auto work = [&] {
        AssetPainter painter(sources_);
        // `next++` is atomic, so each job number goes to exactly one thread. A thread stops at its
        // first number past the end.
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!jobs[i](painter)) allMade = false;
    };
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread works too: with `threads_` at 4, three
    // threads are started here.
    for (int t = 1; t < threads_; ++t) workers.emplace_back(work);
    work();
    // Joining comes before the result is read and before the locals the threads refer to go away.
    for (auto& worker : workers) worker.join();
    return allMade;
}

}  // namespace assetgen
