// Stand-in of the app's ad service, and the natives through which it reports back. Every
// call is journaled; with the answering mode on (standin.AdAnswers) it also reports back
// from a Java thread as a phone's ad networks do.
package com.libAD;

import java.util.HashMap;
import standin.AdAnswers;
import standin.Journal;

public final class ADManagerNative {
    private ADManagerNative() {}

    public static void init() { Journal.call(); }

    public static String getSupportAgents() { return Journal.text(""); }

    public static void setProperty(String key, String value) { Journal.call(key, value); }

    public static void loadAdSource(HashMap<String, String> source) { Journal.call(source); }

    public static void loadAd(HashMap<String, String> item) {
        Journal.call(item);
        AdAnswers.onLoad(item);
    }

    public static void openAd(HashMap<String, String> item) {
        Journal.call(item);
        AdAnswers.onOpen(item);
    }

    public static void closeAd(HashMap<String, String> item) {
        Journal.call(item);
        AdAnswers.onClose(item);
    }

    public static void checkAd(HashMap<String, String> item) {
        Journal.call(item);
        AdAnswers.onCheck(item);
    }

    public static HashMap<String, String> getScreenSize() { return Journal.map(); }

    public static void copyAndInstall(String name, byte[] bytes) { Journal.call(name, bytes); }

    public static native void nativeSetSourceItemStatus(int id, int status);

    public static native void nativeOnAdClicked(int id);

    public static native void nativeSetSourceItemManualCheckStatus(int id);

    public static native void nativeOpenResult(int id, int result);

    public static native void nativeAddGameCoin(int id, int a, int b, String text);

    public static native void nativeGameAwaken();

    public static native int getClickLimitNum();
}
