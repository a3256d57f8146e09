#pragma once

#include <optional>
#include <string>

// Reads what the asset tests need to know about a generated file straight from its bytes: the
// pixel size of a PNG and the length of an MP3 stream.
class MediaProbe {
public:
    struct PixelSize {
        int width = 0;
        int height = 0;
    };

    // The size in the PNG's header, or nothing when the file is not a PNG.
    static std::optional<PixelSize> pngSize(const std::string& path);
    // The play time in seconds summed over the MPEG audio layer III frames, or nothing when the
    // file does not start with a frame or a frame is cut short.
    static std::optional<double> mp3Seconds(const std::string& path);
};
