package org.kelvaro2.app;

// The device facts the bridge asks the Java side for, with fixed answers for the test.
public class QvOSHandlerJava {
    public static String getUUID() {
        return "probe-uuid-\u00df";
    }

    public static float getOSVersion() {
        return 4.4f;
    }
}
