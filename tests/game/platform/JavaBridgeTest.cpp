#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

// What the probe prints after sending every host call-back once, given the bridge's facts.
std::string expectedOutput(const std::string& uuid, const std::string& osVersion) {
    return "onRemoteAdExists|spot-1|\xE5\xBA\x83\xE5\x91\x8A|\xF0\x9F\x98\x80 ok\n"  // 広告,
                                                                                     // U+1F600
           "onRemoteAdExists||\xEF\xBF\xBD|\n"  // null, a lone surrogate, ""
           "onReviewOpened\n"
           "onPostedTwitter\n"
           "onPostedFacebook\n"
           "onAdVideoFinished\n"
           "onAdVideoUnavailable\n"
           "uuid=" +
           uuid + "\nosVersion=" + osVersion + "\n";
}

// A real JVM loads the game's JNI library and a probe library whose delegate records what
// reaches it; the Java class of device facts is on the class path or left out.
TEST(JavaBridgeTest, HostCallBacksAndDeviceFactsCrossARealJvm) {
#ifndef KELVARO_JNI_PROBE_LIBRARY
    GTEST_SKIP() << "built without a JDK: no JNI library";
#else
    struct Run {
        const char* name;
        std::string classPath;
        std::string output;
    };
    const std::string activity = KELVARO_JNI_ACTIVITY_CLASSES;
    const std::vector<Run> runs = {
        {"with QvOSHandlerJava", activity + ":" + KELVARO_JNI_BRIDGE_CLASSES,
         expectedOutput("probe-uuid-\xC3\x9F", "4.4")},
        {"without QvOSHandlerJava", activity, expectedOutput("", "0.0")},
    };
    std::vector<std::string> environment;
    if (std::string(KELVARO_JNI_PRELOAD).size() > 0) {
        // The sanitizer runtime first; the JVM's own signals and exit-time memory are its own.
        environment = {std::string("LD_PRELOAD=") + KELVARO_JNI_PRELOAD,
                       "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1"};
    }
    for (const Run& run : runs) {
        const ChildProcess::Result result =
            ChildProcess::run({KELVARO_JAVA, "-cp", run.classPath, "org.kelvaro2.app.JniProbe",
                               KELVARO_JNI_LIBRARY, KELVARO_JNI_PROBE_LIBRARY},
                              environment);
        EXPECT_EQ(result.exitStatus, 0) << run.name << "\n" << result.err;
        EXPECT_EQ(result.out, run.output) << run.name << "\n" << result.err;
    }
#endif
}

}  // namespace
