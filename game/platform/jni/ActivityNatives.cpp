// The native functions of the host activity org.kelvaro2.app.GameActivity (declared there as
// static native methods), all called on the engine's main thread: each forwards to the
// bridge's current delegate (the last scene created), converting Java strings to UTF-8.

#include <jni.h>

#include "game/platform/OSHandler.h"
#include "game/platform/jni/JavaHostMethods.h"
#include "game/platform/jni/JniText.h"

using Qv::JniText;
using Qv::OSHandler;
using Qv::OSHandlerDelegate;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    Qv::JavaHostMethods::install(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_kelvaro2_app_GameActivity_onRemoteAdExists(JNIEnv* env, jclass,
                                                                           jstring first,
                                                                           jstring second,
                                                                           jstring third) {
    const std::string a = JniText::utf8(env, first);
    const std::string b = JniText::utf8(env, second);
    const std::string c = JniText::utf8(env, third);
    OSHandler::forwardToDelegate(
        [&](OSHandlerDelegate& scene) { scene.onRemoteAdExists(a.c_str(), b.c_str(), c.c_str()); });
}

JNIEXPORT void JNICALL Java_org_kelvaro2_app_GameActivity_onReviewOpened(JNIEnv*, jclass) {
    OSHandler::forwardToDelegate([](OSHandlerDelegate& scene) { scene.onReviewOpened(); });
}

JNIEXPORT void JNICALL Java_org_kelvaro2_app_GameActivity_onPostedTwitter(JNIEnv*, jclass) {
    OSHandler::forwardToDelegate([](OSHandlerDelegate& scene) { scene.onPostedTwitter(); });
}

JNIEXPORT void JNICALL Java_org_kelvaro2_app_GameActivity_onPostedFacebook(JNIEnv*, jclass) {
    OSHandler::forwardToDelegate([](OSHandlerDelegate& scene) { scene.onPostedFacebook(); });
}

// The result of the video shown by showVideo(): true when it was watched to the end.
JNIEXPORT void JNICALL Java_org_kelvaro2_app_GameActivity_onAdVideoResult(JNIEnv*, jclass,
                                                                          jboolean watchedToEnd) {
    OSHandler::reportAdVideoResult(watchedToEnd == JNI_TRUE);
}

}  // extern "C"
