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

// Adds a note to the mix, wrapping round the end so that a looped track has no seam: a
// square-ish wave, a triangle (bass) or a soft sine (pads), with a quick attack and a release
// that reaches silence at the note's end.
enum class Wave { Lead, Bass, Soft };

void addNote(std::vector<double>& mix, size_t start, size_t length, double frequency, double gain, Wave wave) {
    const size_t attack = std::min<size_t>(length / 8, ToneSynth::kSampleRate / 100);
    for (size_t i = 0; i < length; ++i) {
        const double phase = std::fmod(frequency * i / ToneSynth::kSampleRate, 1.0);
        double value = wave == Wave::Bass   ? 1.0 - 4.0 * std::fabs(phase - 0.5)
                       : wave == Wave::Soft ? std::sin(2 * kPi * phase)
                                            : (phase < 0.5 ? 1.0 : -1.0) * 0.5 + std::sin(2 * kPi * phase) * 0.5;
        const double envelope = i < attack ? static_cast<double>(i) / attack
                                           : 1.0 - static_cast<double>(i - attack) / (length - attack);
        mix[(start + i) % mix.size()] += value * envelope * gain;
    }
}

// A drum hit: a kick (a falling sine), a snare (noise with a tone) or a hi-hat (short noise).
enum class Drum { Kick, Snare, Hat };

void addDrum(std::vector<double>& mix, size_t start, Drum drum, double gain, Noise& noise) {
    const double seconds = drum == Drum::Kick ? 0.16 : drum == Drum::Snare ? 0.12 : 0.035;
    const size_t length = static_cast<size_t>(seconds * ToneSynth::kSampleRate);
    double phase = 0, previous = 0;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / length;
        const double decay = (1 - t) * (1 - t);
        double value = 0;
        if (drum == Drum::Kick) {
            phase += (130.0 - 85.0 * t) / ToneSynth::kSampleRate;
            value = std::sin(2 * kPi * phase);
        } else {
            const double white = noise.signedUnit();
            value = drum == Drum::Hat ? white - previous : white * 0.7 + std::sin(2 * kPi * 190.0 * i / ToneSynth::kSampleRate) * 0.3;
            previous = white;
        }
        mix[(start + i) % mix.size()] += value * decay * gain;
    }
}

// What a mood sets: scale (semitones above the key), tempo, the chord of each bar (scale
// degrees), drums (a letter per eighth of a bar: k kick, s snare, h hat, b kick and hat, . rest)
// and the melody's loudness.
struct Mood {
    const char* name;
    int scale[7];
    int beatsPerMinute;
    int chords[4];
    const char* drums;
    double lead;
};

constexpr Mood kMoods[] = {
    {"title", {0, 2, 4, 5, 7, 9, 11}, 120, {0, 4, 5, 3}, "bhshbhsh", 0.22},
    {"journey", {0, 2, 4, 5, 7, 9, 11}, 100, {0, 3, 4, 3}, "bhh.bhhh", 0.2},
    {"danger", {0, 2, 3, 5, 7, 8, 10}, 140, {0, 5, 6, 0}, "bhsbbhsh", 0.2},
    {"puzzle", {0, 2, 3, 5, 7, 9, 10}, 92, {0, 3, 0, 4}, "k.h.s.h.", 0.18},
    {"march", {0, 2, 4, 5, 7, 9, 11}, 112, {0, 3, 0, 4}, "k.s.k.sh", 0.2},
    {"boss", {0, 2, 3, 5, 7, 8, 10}, 150, {0, 6, 5, 4}, "bhsbbhsb", 0.22},
    {"credits", {0, 2, 4, 5, 7, 9, 11}, 104, {0, 5, 3, 4}, "bhshbhsh", 0.2},
    {"sad", {0, 2, 3, 5, 7, 8, 10}, 72, {0, 3, 5, 4}, "k.......", 0.18},
    {"calm", {0, 2, 4, 5, 7, 9, 11}, 84, {0, 2, 3, 4}, "k...h...", 0.16},
};

const Mood& moodNamed(const std::string& name) {
    for (const Mood& mood : kMoods)
        if (name == mood.name) return mood;
    return kMoods[3];
}

// The pitch of a scale degree (may be negative or above 6) over the key.
int degreePitch(const Mood& mood, int key, int degree) {
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return key + octave * 12 + mood.scale[degree - octave * 7];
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
    if (asset.look == "music") return music(seed, asset.label);
    if (asset.look == "effect") return effect(seed, asset.label);
    return {};
}

std::vector<int16_t> ToneSynth::music(uint32_t seed, const std::string& moodName) {
    Noise noise(seed);
    const Mood& mood = moodNamed(moodName);
    const int key = 55 + static_cast<int>(noise.next() % 7);
    const size_t beat = static_cast<size_t>(kSampleRate) * 60 / mood.beatsPerMinute;
    const size_t bar = beat * 4, eighth = beat / 2;
    // Whole four-bar phrases, as many as make the shortest loop.
    const double barSeconds = 4.0 * 60.0 / mood.beatsPerMinute;
    const int bars = 4 * static_cast<int>(std::ceil(kShortestLoopSeconds / barSeconds / 4.0));
    std::vector<double> mix(bar * bars, 0.0);

    // Two motifs of one bar, eight eighths each (scale degrees; -99 is a rest).
    auto motif = [&noise] {
        std::vector<int> notes(8);
        int degree = static_cast<int>(noise.next() % 5);
        for (int& note : notes) {
            degree = std::clamp(degree + static_cast<int>(noise.next() % 5) - 2, -2, 9);
            note = noise.next() % 5 == 0 ? -99 : degree;
        }
        return notes;
    };
    const std::vector<int> a = motif(), b = motif();
    for (int barIndex = 0; barIndex < bars; ++barIndex) {
        const int chord = mood.chords[barIndex % 4];
        const size_t at = static_cast<size_t>(barIndex) * bar;
        // Bass: the chord's root on each beat, the fifth on the off-beats of the last two.
        for (int q = 0; q < 4; ++q) {
            const int degree = q >= 2 && q % 2 ? chord + 4 : chord;
            addNote(mix, at + q * beat, beat, midiFrequency(degreePitch(mood, key - 24, degree)), 0.3, Wave::Bass);
        }
        // A soft chord under it all.
        for (int third : {0, 2, 4})
            addNote(mix, at, bar, midiFrequency(degreePitch(mood, key - 12, chord + third)), 0.05, Wave::Soft);
        // Melody: phrase A A' B A, A' ending on the chord's root, the tune moving with the chord.
        const int phraseBar = barIndex % 4;
        const std::vector<int>& line = phraseBar == 2 ? b : a;
        for (int e = 0; e < 8; ++e) {
            int degree = line[e];
            if (degree == -99) continue;
            if (phraseBar == 1 && e >= 6) degree = chord + 7;
            addNote(mix, at + e * eighth, eighth, midiFrequency(degreePitch(mood, key, degree + chord % 3)),
                    mood.lead, Wave::Lead);
        }
        // Drums.
        for (int e = 0; e < 8; ++e) {
            const char hit = mood.drums[e];
            if (hit == 'k' || hit == 'b') addDrum(mix, at + e * eighth, Drum::Kick, 0.45, noise);
            if (hit == 'h' || hit == 'b') addDrum(mix, at + e * eighth, Drum::Hat, 0.12, noise);
            if (hit == 's') addDrum(mix, at + e * eighth, Drum::Snare, 0.3, noise);
        }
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
