/*
 * Turns mono samples into MP3 bytes with the LAME library. Each call makes, uses and closes its
 * own encoder, so calls share only the mutex, which is held for set-up and closing but not while
 * encoding.
 */
#include "tools/assetgen/Mp3Encoder.h"

#include <lame/lame.h>

#include <mutex>

#include "engine/core/Log.h"

namespace assetgen {

namespace {

// The encoder fills shared tables when it is set up and torn down: one set-up at a time.
std::mutex& setupMutex() {
    // A local static is created on first use, and the language makes that creation thread-safe.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::vector<uint8_t> Mp3Encoder::encode(const std::vector<int16_t>& samples, int sampleRate) {
    lame_t lame = nullptr;
    {
        std::lock_guard lock(setupMutex());
        lame = lame_init();
        if (lame) {
            lame_set_num_channels(lame, 1);
            lame_set_mode(lame, MONO);
            lame_set_in_samplerate(lame, sampleRate);
            lame_set_out_samplerate(lame, sampleRate);
            lame_set_VBR(lame, vbr_off);
            lame_set_brate(lame, kKilobitsPerSecond);
            lame_set_quality(lame, 7);
            // Stops LAME from putting an extra information frame at the start of the stream.
            lame_set_bWriteVbrTag(lame, 0);
            if (lame_init_params(lame) < 0) {
                lame_close(lame);
                lame = nullptr;
            }
        }
    }
    if (!lame) {
        engine::logError("encode-failed", "mp3 encoder: cannot be set up for " + std::to_string(sampleRate) + " Hz");
        return {};
    }
    // Room for the worst case, including what the flush adds: 22050 samples reserve 34762 bytes.
    std::vector<uint8_t> out(samples.size() * 5 / 4 + 7200);
    // The one channel is passed as both left and right.
    int written = lame_encode_buffer(lame, samples.data(), samples.data(),
                                     static_cast<int>(samples.size()), out.data(),
                                     static_cast<int>(out.size()));
    // A negative count is an error code and must not be used as an offset, so the flush is skipped
    // and the code carried on. The encoder is still closed before the error is reported.
    int flushed = written < 0 ? written
                              : lame_encode_flush(lame, out.data() + written,
                                                  static_cast<int>(out.size()) - written);
    {
        std::lock_guard lock(setupMutex());
        lame_close(lame);
    }
    if (written < 0 || flushed < 0) {
        engine::logError("encode-failed", "mp3 encoder: encoding failed");
        return {};
    }
    out.resize(static_cast<size_t>(written + flushed));
    return out;
}

}  // namespace assetgen
