// Stand-in of the app's loader: the exit request.
package com.libKelvo;

import standin.Journal;

public final class KelvoLoaderNative {
    private KelvoLoaderNative() {}

    public static void onExit() { Journal.call(); }
}
