#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/AssetCatalog.h"

namespace assetgen {

// Makes the placeholder sounds as mono 16-bit samples: music is a short tune of eight beats
// that loops without a click; an effect is a blip, a sweep, a chime or a burst of noise of
// 0.1 to 0.5 s. The sound depends only on the asset's name and label.
class ToneSynth {
public:
    static constexpr int kSampleRate = 22050;

    // The samples of a sound asset (look "music" or "effect"); empty for any other look.
    static std::vector<int16_t> synthesize(const Asset& asset);

private:
    static std::vector<int16_t> music(uint32_t seed);
    static std::vector<int16_t> effect(uint32_t seed, const std::string& character);
};

}  // namespace assetgen
