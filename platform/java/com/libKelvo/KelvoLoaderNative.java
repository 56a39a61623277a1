// Stand-in of the app's loader: the exit request, and the native request for a package
// member as an open file.
package com.libKelvo;

import java.io.FileDescriptor;
import standin.Journal;

public final class KelvoLoaderNative {
    private KelvoLoaderNative() {}

    public static void onExit() { Journal.call(); }

    /** A long the native side fills. */
    public static final class LongHolder {
        public long value;
    }

    /**
     * The member `name` of the mounted packages as an open file: `fd` receives a descriptor
     * of its own (through its "setInt$", or its descriptor field where that method is
     * missing), which the caller owns and closes; its bytes are the `length.value` bytes
     * from offset `start.value`. Answers the descriptor, or -1 (nothing filled) when no
     * package holds the member.
     */
    public static native int nativeGetOpenedFile(String name, FileDescriptor fd, LongHolder start, LongHolder length);
}
