#pragma once

#include <jni.h>

#include <string>

namespace Qv {

// Text crossing the JNI boundary.
class JniText {
public:
    // The string as UTF-8 ("" for null). Java strings are UTF-16: surrogate pairs become one
    // four-byte sequence and lone surrogates U+FFFD, unlike JNI's modified UTF-8.
    static std::string utf8(JNIEnv* env, jstring text);
};

}  // namespace Qv
