#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decodes picture files (PNG and the other formats SDL2_image reads) into RGBA pixels.
class SdlImageDecoder {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // rows from the top, 8 bits a channel
    };

    // The pixels of the file at `path`; nothing, with the reason in `error`, when the file
    // cannot be decoded.
    static std::optional<Picture> decode(const std::string& path, std::string& error);
    // The width and height of the picture at `path` (its pixels left empty): read from the
    // header of a PNG file, decoded for the other formats. Nothing, with the reason in `error`,
    // when the file is not a picture.
    static std::optional<Picture> measure(const std::string& path, std::string& error);
};

}  // namespace engine
