// Stand-in of the app's extra pages: agreement, rank, headline, activity and level data.
package com.google.extra;

import standin.Journal;

public final class Extra {
    private Extra() {}

    public static void openUserAgreement() { Journal.call(); }

    public static void openRank(String text) { Journal.call(text); }

    public static void openHeadlineDialog(String text) { Journal.call(text); }

    public static void openActivityWeb(String url, int a, int b, int c, int d) { Journal.call(url, a, b, c, d); }

    public static void postLevelData(int a, int b, int c, int d) { Journal.call(a, b, c, d); }
}
