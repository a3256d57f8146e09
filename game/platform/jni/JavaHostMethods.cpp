#include "game/platform/jni/JavaHostMethods.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/plugin/HostMethods.h"
#include "game/platform/OSHandler.h"
#include "game/platform/jni/JniText.h"

namespace Qv {

namespace {

JavaVM* javaVm = nullptr;
jclass bridgeClass = nullptr;  // a global reference, kept once found

// The calling thread's JNI environment, or null when the thread is not attached.
JNIEnv* currentEnv() {
    JNIEnv* env = nullptr;
    if (!javaVm || javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        engine::logWarning("java", "java: the calling thread is not attached to the VM");
        return nullptr;
    }
    return env;
}

// True (after clearing it) when a Java exception is pending.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The bridge's Java class, looked up on first use (the host's class loader is the one of the
// native call that asks, or of the System.load that loaded this library).
jclass findBridgeClass(JNIEnv* env) {
    if (bridgeClass) return bridgeClass;
    const std::string name = std::string(JavaHostMethods::packagePath) + OSHandler::javaClassName;
    jclass local = env->FindClass(name.c_str());
    if (cleared(env) || !local) {
        engine::logWarning("java", "java: no class " + name);
        return nullptr;
    }
    bridgeClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return bridgeClass;
}

// The static method of the bridge's class, or null (logged) when it cannot be found.
jmethodID findMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    if (!cls) return nullptr;
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (cleared(env) || !method) {
        engine::logWarning("java", std::string("java: no static method ") + OSHandler::javaClassName + "." +
                           name + signature);
        return nullptr;
    }
    return method;
}

engine::Value callStringMethod(const char* name) {
    JNIEnv* env = currentEnv();
    if (!env) return {};
    jclass cls = findBridgeClass(env);
    jmethodID method = findMethod(env, cls, name, "()Ljava/lang/String;");
    if (!method) return {};
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(cls, method));
    if (cleared(env)) return {};
    std::string text = JniText::utf8(env, result);
    if (result) env->DeleteLocalRef(result);
    return engine::Value(std::move(text));
}

engine::Value callFloatMethod(const char* name) {
    JNIEnv* env = currentEnv();
    if (!env) return {};
    jclass cls = findBridgeClass(env);
    jmethodID method = findMethod(env, cls, name, "()F");
    if (!method) return {};
    const jfloat result = env->CallStaticFloatMethod(cls, method);
    if (cleared(env)) return {};
    return engine::Value(static_cast<float>(result));
}

}  // namespace

void JavaHostMethods::install(JavaVM* vm) {
    javaVm = vm;
    engine::HostMethods& methods = engine::HostMethods::getInstance();
    methods.define(OSHandler::javaClassName, "getUUID", [] { return callStringMethod("getUUID"); });
    methods.define(OSHandler::javaClassName, "getOSVersion",
                   [] { return callFloatMethod("getOSVersion"); });
}

}  // namespace Qv
