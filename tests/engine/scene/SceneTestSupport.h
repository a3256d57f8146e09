#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "tests/support/TemporaryFolder.h"

namespace scenetest {

// Writes a PNG of one colour through SDL2_image; returns its absolute path.
std::string writePng(const testsupport::TemporaryFolder& dir, const std::string& name, int width, int height,
                     engine::Color4B color);

}  // namespace scenetest
