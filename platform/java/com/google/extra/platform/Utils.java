// Stand-in of the app's device and app information, and the native signature it calls.
package com.google.extra.platform;

import standin.Journal;

public final class Utils {
    private Utils() {}

    public static int get_net_state() { return Journal.integer(0); }

    public static String get_ext_path() { return Journal.text(""); }

    public static String get_wrt_path() { return Journal.text(""); }

    public static String get_imsi() { return Journal.text(""); }

    public static String get_imei() { return Journal.text(""); }

    public static String get_lsn() { return Journal.text(""); }

    public static String macaddress() { return Journal.text(""); }

    public static String get_mobile() { return Journal.text(""); }

    public static String get_appid() { return Journal.text(""); }

    public static String get_prjid() { return Journal.text(""); }

    public static String get_mmid() { return Journal.text(""); }

    public static String get_package_name() { return Journal.text(""); }

    public static String getAppName() { return Journal.text(""); }

    public static String get_app_ver() { return Journal.text(""); }

    public static String getCountry() { return Journal.text(""); }

    public static int getPayTimes() { return Journal.integer(0); }

    public static boolean checkAppInstall(String packageName) { return Journal.bool(false, packageName); }

    public static long getElapsedRealtime() { return Journal.longValue(0); }

    public static void setStringToPasterBoard(String text) { Journal.call(text); }

    public static String getAdvertisingId() { return Journal.text(""); }

    public static native String generateSign(String data, int n);
}
