// Writes the calls that the native side makes to chosen stand-in classes into the native
// log (tag: the class's simple name, text as the journal prints the call), so that the
// host's `log` shows what the Java side received. Off for every class until enabled; the
// host binds `write` to the Android log before it enables a class.
//
//     CallLog.enable("com/libAD/ADManagerNative");   // D/ADManagerNative: openAd({agent=...})
package standin;

import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

public final class CallLog {
    private static final Set<String> classes = ConcurrentHashMap.newKeySet();

    private CallLog() {}

    /** Logs every later call of the class (slash form). */
    public static void enable(String className) { classes.add(className); }

    public static void disable(String className) { classes.remove(className); }

    static void record(Journal.Call call) {
        if (classes.isEmpty() || !classes.contains(call.className)) return;
        write(call.className.substring(call.className.lastIndexOf('/') + 1), call.toString());
    }

    private static native void write(String tag, String text);
}
