#include "tools/assetgen/ToneSynth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic random source (xorshift), seeded from the asset's name.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // A value in [-1, 1).
    double signedUnit() { return (next() & 0xffff) / 32768.0 - 1.0; }

private:
    uint32_t state_;
};

double midiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Adds a note to the mix: a square-ish wave (or a triangle for the bass) with a quick attack
// and a release that reaches silence at the note's end.
void addNote(std::vector<double>& mix, size_t start, size_t length, double frequency, double gain,
             bool triangle) {
    size_t attack = std::min<size_t>(length / 8, ToneSynth::kSampleRate / 100);
    for (size_t i = 0; i < length && start + i < mix.size(); ++i) {
        double phase = std::fmod(frequency * i / ToneSynth::kSampleRate, 1.0);
        double wave = triangle ? 1.0 - 4.0 * std::fabs(phase - 0.5)
                               : (phase < 0.5 ? 1.0 : -1.0) * 0.6 + std::sin(2 * kPi * phase) * 0.4;
        double envelope = i < attack ? static_cast<double>(i) / attack
                                     : 1.0 - static_cast<double>(i - attack) / (length - attack);
        mix[start + i] += wave * envelope * gain;
    }
}

std::vector<int16_t> toSamples(const std::vector<double>& mix) {
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 26000));
    return samples;
}

}  // namespace

std::vector<int16_t> ToneSynth::synthesize(const Asset& asset) {
    uint32_t seed = Palette::hash(asset.name);
    if (asset.look == "music") return music(seed);
    if (asset.look == "effect") return effect(seed, asset.label);
    return {};
}

std::vector<int16_t> ToneSynth::music(uint32_t seed) {
    Noise noise(seed);
    static const int majorPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    static const int minorPentatonic[] = {0, 3, 5, 7, 10, 12, 15, 17};
    const int* scale = noise.next() % 2 ? majorPentatonic : minorPentatonic;
    int root = 57 + static_cast<int>(noise.next() % 7);
    int beatsPerMinute = 96 + static_cast<int>(noise.next() % 5) * 12;
    size_t beat = kSampleRate * 60 / beatsPerMinute;
    constexpr int kBeats = 8;
    std::vector<double> mix(beat * kBeats, 0.0);
    // Bass: a four-chord turn, one chord every two beats.
    static const int progression[] = {0, 7, 9, 5};
    for (int b = 0; b < kBeats; ++b)
        addNote(mix, b * beat, beat, midiFrequency(root - 12 + progression[b / 2]), 0.35, true);
    // Melody: eighth notes from the scale, some of them rests.
    for (int step = 0; step < kBeats * 2; ++step) {
        if (noise.next() % 4 == 0) continue;
        int note = root + 12 + scale[noise.next() % 8];
        addNote(mix, step * beat / 2, beat / 2, midiFrequency(note), 0.25, false);
    }
    return toSamples(mix);
}

std::vector<int16_t> ToneSynth::effect(uint32_t seed, const std::string& character) {
    Noise noise(seed);
    std::vector<double> mix;
    auto sweep = [&](double seconds, double from, double to, double gain, double noiseMix) {
        size_t length = static_cast<size_t>(seconds * kSampleRate);
        size_t start = mix.size();
        mix.resize(start + length, 0.0);
        double phase = 0;
        for (size_t i = 0; i < length; ++i) {
            double t = static_cast<double>(i) / length;
            phase += (from + (to - from) * t) / kSampleRate;
            double tone = std::sin(2 * kPi * phase) > 0 ? 1.0 : -1.0;
            double envelope = std::min(1.0, i / (0.005 * kSampleRate)) * (1.0 - t) * (1.0 - t);
            mix[start + i] = (tone * (1 - noiseMix) + noise.signedUnit() * noiseMix) * envelope * gain;
        }
    };
    if (character == "click") {
        sweep(0.1, 1800, 1200, 0.3, 0.1);
    } else if (character == "select") {
        sweep(0.12, 660, 660, 0.45, 0.0);
        sweep(0.18, 990, 990, 0.45, 0.0);
    } else if (character == "thunder") {
        sweep(0.42, 90, 40, 0.9, 0.85);
    } else {
        double seconds = 0.1 + (noise.next() % 25) / 100.0;
        double low = 200 + noise.next() % 600, high = 800 + noise.next() % 1600;
        switch (noise.next() % 5) {
            case 0: sweep(seconds, low, high, 0.5, 0.0); break;
            case 1: sweep(seconds, high, low, 0.5, 0.0); break;
            case 2:
                sweep(seconds / 2, high, high, 0.45, 0.0);
                sweep(seconds / 2, high * 1.5, high * 1.5, 0.45, 0.0);
                break;
            case 3: sweep(seconds, low, low / 2, 0.7, 0.7); break;
            default: sweep(seconds, low * 2, low * 2, 0.5, 0.05); break;
        }
    }
    return toSamples(mix);
}

}  // namespace assetgen
