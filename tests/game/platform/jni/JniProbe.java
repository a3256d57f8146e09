package org.kelvaro2.app;

// Loads the game's JNI library and the probe library (args[0], args[1]), sends every host
// call-back once, then lets the probe print what the recording delegate received and the
// device facts the bridge reads through JNI.
public class JniProbe {
    static native void installRecordingDelegate();
    static native void printRecordedCalls();
    static native void printDeviceFacts();

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        GameActivity.onReviewOpened();  // before any scene: ignored
        installRecordingDelegate();
        GameActivity.onRemoteAdExists("spot-1", "\u5e83\u544a", "\ud83d\ude00 ok");
        GameActivity.onRemoteAdExists(null, "\ud800", "");
        GameActivity.onReviewOpened();
        GameActivity.onPostedTwitter();
        GameActivity.onPostedFacebook();
        GameActivity.onAdVideoResult(true);
        GameActivity.onAdVideoResult(false);
        printRecordedCalls();
        printDeviceFacts();
    }
}
