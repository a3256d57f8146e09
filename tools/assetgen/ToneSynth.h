#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/AssetCatalog.h"

namespace assetgen {

// Makes the sounds as mono 16-bit samples. Music is a loop of at least 30 s with a melody, a
// bass line and drums in the mood its label names (title, journey, danger, puzzle, march, boss,
// credits, sad, calm): the mood sets scale, tempo, chords and drum pattern, and the tune is
// phrased A A' B A over the chords; the sound of the last notes runs on into the start, so the
// loop has no seam. An effect is a blip, a sweep, a chime or a burst of noise of 0.1 to 0.5 s.
// The sound depends only on the asset's name and label.
class ToneSynth {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr double kShortestLoopSeconds = 30.0;

    // The samples of a sound asset (look "music" or "effect"); empty for any other look.
    static std::vector<int16_t> synthesize(const Asset& asset);

private:
    static std::vector<int16_t> music(uint32_t seed, const std::string& mood);
    static std::vector<int16_t> effect(uint32_t seed, const std::string& character);
};

}  // namespace assetgen
