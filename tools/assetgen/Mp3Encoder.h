#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Encodes mono 16-bit samples as a small constant-bit-rate MP3 stream (no tags, so the same
// samples always give the same bytes).
class Mp3Encoder {
public:
    static constexpr int kKilobitsPerSecond = 32;

    // The MP3 bytes, or nothing (logged) when the encoder refuses the parameters.
    static std::vector<uint8_t> encode(const std::vector<int16_t>& samples, int sampleRate);
};

}  // namespace assetgen
