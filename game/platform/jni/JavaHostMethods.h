#pragma once

#include <jni.h>

namespace Qv {

// Answers the bridge's device facts from the Java class QvOSHandlerJava of the host activity's
// package: its static methods "getUUID" and "getOSVersion" are called through JNI on the
// calling thread, which the host has attached to the VM. A class or method that cannot be
// found, or one that throws, gives no answer ("" and 0 for the bridge).
class JavaHostMethods {
public:
    // The package path of the host activity and of the bridge's Java class.
    static constexpr const char* packagePath = "org/kelvaro2/app/";

    // Keeps the VM and defines the two methods in the engine's host-method table.
    static void install(JavaVM* vm);
};

}  // namespace Qv
