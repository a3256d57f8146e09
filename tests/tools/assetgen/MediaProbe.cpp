/*
 * Reads a whole file into memory and takes the answer from fixed byte positions, without decoding
 * picture or sound. The PNG path checks the signature and first chunk name, then reads two
 * big-endian numbers. The MP3 path walks from frame header to frame header and adds up play time.
 * A file that cannot be opened gives no bytes, so both paths end in nullopt.
 */
#include "MediaProbe.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

std::optional<MediaProbe::PixelSize> MediaProbe::pngSize(const std::string& path) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<uint8_t> bytes = readBytes(path);
    // 24 bytes cover the signature (0 to 7), the chunk length (8 to 11), the name IHDR (12 to 15),
    // the width (16 to 19) and the height (20 to 23). The size test comes first because the later
    // reads rely on it.
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return std::nullopt;
    return PixelSize{static_cast<int>(bigEndian32(&bytes[16])), static_cast<int>(bigEndian32(&bytes[20]))};
}

std::optional<double> MediaProbe::mp3Seconds(const std::string& path) {
    static const std::array<int, 16> mpeg1Kbps = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const std::array<int, 16> mpeg2Kbps = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const std::array<int, 3> mpeg1Rates = {44100, 48000, 32000};
    std::vector<uint8_t> bytes = readBytes(path);
    double seconds = 0;
    size_t at = 0, frames = 0;
    while (at + 4 <= bytes.size()) {
        const uint8_t* h = &bytes[at];
        int version = (h[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        int layer = (h[1] >> 1) & 3;    // 1 layer III
        int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
        // Checked at every step, so a tag or other bytes before, between or after the frames also
        // give nullopt.
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0 || version == 1 || layer != 1 || rateIndex == 3)
            return std::nullopt;
        bool mpeg1 = version == 3;
        int kbps = (mpeg1 ? mpeg1Kbps : mpeg2Kbps)[bitrateIndex];
        int rate = mpeg1Rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        // The table holds 0 for indexes 0 and 15. Going on with it could give a length of 0, and
        // the walk would never advance.
        if (kbps == 0) return std::nullopt;
        // Integer division drops the fraction: MPEG-1 at 128 kbps and 44100 Hz gives 144 * 128000
        // / 44100 = 417 bytes, or 418 with padding, and lasts 1152 / 44100 s, about 0.026 s.
        size_t length = (mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding;
        if (at + length > bytes.size()) return std::nullopt;
        seconds += (mpeg1 ? 1152.0 : 576.0) / rate;
        at += length;
        ++frames;
    }
    if (frames == 0) return std::nullopt;
    return seconds;
}
