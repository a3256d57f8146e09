/*
 * Converts a Java string to standard UTF-8 by walking its UTF-16 units and joining surrogate pairs
 * itself.
 */
#include "game/platform/jni/JniText.h"

#include "engine/core/Utf8.h"

namespace Qv {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(jchar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(jchar unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string JniText::utf8(JNIEnv* env, jstring text) {
    // A null string gives "" before any JNI call is made with it.
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    // GetStringChars returns null when it cannot provide the characters; there is then nothing to
    // release.
    if (!units) return "";
    std::string out;
    for (jsize i = 0; i < length; ++i) {
        const jchar unit = units[i];
        // The length test comes before units[i + 1] is read, so a high surrogate at the very end
        // counts as lone.
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            const jchar low = units[++i];
            // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            engine::appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (low - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            engine::appendUtf8(out, replacementCharacter);
        } else {
            engine::appendUtf8(out, unit);
        }
    }
    env->ReleaseStringChars(text, units);
    return out;
}

}  // namespace Qv
