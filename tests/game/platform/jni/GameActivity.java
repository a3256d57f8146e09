package org.kelvaro2.app;

// The native call-backs of the host activity, as the game's JNI library exports them.
public class GameActivity {
    public static native void onRemoteAdExists(String first, String second, String third);
    public static native void onReviewOpened();
    public static native void onPostedTwitter();
    public static native void onPostedFacebook();
    public static native void onAdVideoResult(boolean watchedToEnd);
}
