// The natives of the JVM test's probe class org.kelvaro2.app.JniProbe: a delegate that records
// the host call-backs it receives, and a print-out of the bridge's device facts.

#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/app/OSHandlerDelegate.h"
#include "game/platform/OSHandler.h"

namespace {

// Records under the full method names, since the list is printed for the JVM side to read.
class RecordingDelegate : public Qv::OSHandlerDelegate {
public:
    std::vector<std::string> calls;

    void onRemoteAdExists(char const* a, char const* b, char const* c) override {
        // The bars keep the arguments apart even when one is empty: "x", "" and "y" give
        // "onRemoteAdExists|x||y".
        calls.push_back(std::string("onRemoteAdExists|") + a + "|" + b + "|" + c);
    }
    void onReviewOpened() override { calls.emplace_back("onReviewOpened"); }
    void onPostedTwitter() override { calls.emplace_back("onPostedTwitter"); }
    void onPostedFacebook() override { calls.emplace_back("onPostedFacebook"); }
    void onAdVideoFinished() override { calls.emplace_back("onAdVideoFinished"); }
    void onAdVideoUnavailable() override { calls.emplace_back("onAdVideoUnavailable"); }
    void onLaunch() override { calls.emplace_back("onLaunch"); }
    void onBackground() override { calls.emplace_back("onBackground"); }
    void onForeground() override { calls.emplace_back("onForeground"); }
};

// Has static lifetime because the bridge keeps only a pointer to it, which must stay valid between
// separate native calls.
RecordingDelegate recorder;

void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

extern "C" {

// The JVM finds these functions by their names, which spell out package, class and method, so
// renaming either side breaks the link. extern "C" keeps the names unmangled.
JNIEXPORT void JNICALL Java_org_kelvaro2_app_JniProbe_installRecordingDelegate(JNIEnv*, jclass) {
    Qv::OSHandler::getInstance()->delegate = &recorder;
}

JNIEXPORT void JNICALL Java_org_kelvaro2_app_JniProbe_printRecordedCalls(JNIEnv*, jclass) {
    // The list is not emptied, so a second call prints the earlier entries again.
    for (const std::string& call : recorder.calls) printLine(call);
    // C's output buffer is separate from Java's, so it is flushed before control returns to Java.
    std::fflush(stdout);
}

JNIEXPORT void JNICALL Java_org_kelvaro2_app_JniProbe_printDeviceFacts(JNIEnv*, jclass) {
    char version[32];
    // One decimal place gives a fixed text to compare: 6.1f prints as "6.1".
    std::snprintf(version, sizeof version, "%.1f",
                  static_cast<double>(Qv::OSHandler::getOSVersion()));
    printLine("uuid=" + Qv::OSHandler::getUUID());
    printLine(std::string("osVersion=") + version);
    std::fflush(stdout);
}

}  // extern "C"
