// Stand-in of the app's core bridge: context, paths, toast and the pages it shows.
package com.libKelvo;

import android.content.Context;
import standin.Journal;

public final class CoreManagerNative {
    private CoreManagerNative() {}

    public static Context getContext() { return Journal.object(Context.app()); }

    public static String getWritablePath() { return Journal.text(""); }

    public static String getExternalPath() { return Journal.text(""); }

    public static void makeText(String text) { Journal.call(text); }

    public static boolean openUserAgreement() { return Journal.bool(false); }

    public static void openUrl(String url) { Journal.call(url); }

    public static void openDialogUrl(String url, String text) { Journal.call(url, text); }

    public static void openInnerUrl(String url) { Journal.call(url); }

    public static boolean openActivity(String url) { return Journal.bool(false, url); }
}
