// Stand-in of the game's own Java bridge: toast, web dialog and messenger shares.
package com.pn.gamedemo;

import standin.Journal;

public final class OffersCall {
    private OffersCall() {}

    public static void openDialogWeb(String url) { Journal.call(url); }

    public static void showToast(String text) { Journal.call(text); }

    public static void sendWeiXinMsgToCircle(String a, String b, String c) { Journal.call(a, b, c); }

    public static void sendWeiXinToFriend(String a, String b, String c) { Journal.call(a, b, c); }
}
