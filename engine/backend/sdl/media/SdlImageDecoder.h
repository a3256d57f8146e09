#pragma once

#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

// Decodes picture files (PNG and the other formats SDL2_image reads) into RGBA pixels.
class SdlImageDecoder {
public:
    // The pixels of the file at `path`, named `name`; null with the reason in `error` when the
    // file cannot be decoded.
    static TexturePtr decode(const std::string& path, const std::string& name, std::string& error);
};

}  // namespace engine
