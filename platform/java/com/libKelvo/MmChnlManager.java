// Declares the native side's channel-configuration look-up, which the app calls.
package com.libKelvo;

public final class MmChnlManager {
    private MmChnlManager() {}

    public static native String nativeGetValue(String key);
}
