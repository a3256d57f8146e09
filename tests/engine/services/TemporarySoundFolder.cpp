/*
 * Gives a test its own resource folder and fills it with generated files. The constructor
 * redirects the global resource root there and the destructor puts it back, so objects with
 * overlapping lifetimes must end in reverse order of creation.
 */
#include "TemporarySoundFolder.h"

#include <gtest/gtest.h>
#include <lame/lame.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/core/FileUtils.h"

namespace fs = std::filesystem;

TemporarySoundFolder::TemporarySoundFolder() {
    static std::atomic<int> serial{0};
    // The process id separates parallel test runs, the serial number separates objects within one
    // run.
    folder_ = fs::temp_directory_path() /
              ("services-sounds-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // A folder left by an earlier process with the same id would otherwise leak its files in.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    previousRoot_ = engine::FileUtils::getInstance().getResourceRoot();
    engine::FileUtils::getInstance().setResourceRoot(folder_.string());
}

TemporarySoundFolder::~TemporarySoundFolder() {
    engine::FileUtils::getInstance().setResourceRoot(previousRoot_);
    std::error_code ignored;
    // The error code overload reports failure without throwing, which in a destructor would end
    // the program.
    fs::remove_all(folder_, ignored);
}

void TemporarySoundFolder::addTone(const std::string& name, double seconds) {
    constexpr int rate = 44100;
    std::vector<short> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate));

    lame_t encoder = lame_init();
    ASSERT_NE(encoder, nullptr);
    lame_set_num_channels(encoder, 1);
    lame_set_mode(encoder, MONO);
    lame_set_in_samplerate(encoder, rate);
    lame_set_brate(encoder, 64);
    // Without this LAME puts an extra tag frame at the start of the stream.
    lame_set_bWriteVbrTag(encoder, 0);
    ASSERT_GE(lame_init_params(encoder), 0);
    // LAME's worst-case size: 2 seconds are 88200 samples, giving 110250 + 7200 = 117450 bytes.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200);
    int size = lame_encode_buffer(encoder, samples.data(), samples.data(),
                                  static_cast<int>(samples.size()), mp3.data(),
                                  static_cast<int>(mp3.size()));
    ASSERT_GE(size, 0);
    // The encoder holds back samples until flushed, so the tail goes right after the first `size`
    // bytes.
    int tail = lame_encode_flush(encoder, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    lame_close(encoder);
    ASSERT_GE(tail, 0);
    std::ofstream(folder_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(mp3.data()), size + tail);
}

void TemporarySoundFolder::addFile(const std::string& name, const std::string& contents) {
    std::ofstream(folder_ / name, std::ios::binary) << contents;
}
