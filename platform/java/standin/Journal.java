// Journal of every call made to the stand-in app classes, and the answers tests script.
//
// A stand-in method is one line: it passes its fallback answer and its arguments, and the
// journal records the call under the method's own class and name (taken from the stack), then
// answers what the test scripted for that class and method, or the fallback:
//
//     public static int get_net_state() { return Journal.integer(0); }
//
// A scripted answer that is a Throwable is thrown instead. Maps and byte arrays are copied
// when recorded, so later changes by the caller do not show. Thread-safe.
package standin;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.TreeMap;

public final class Journal {
    /** One recorded call. */
    public static final class Call {
        public final String className; // slash form, "com/libAD/ADManagerNative"
        public final String method;
        public final Object[] args;

        Call(String className, String method, Object[] args) {
            this.className = className;
            this.method = method;
            this.args = args;
        }

        /** "method(1, \"text\", {k=v}, [1, 2], null)", map keys sorted. */
        @Override
        public String toString() {
            StringBuilder out = new StringBuilder(method).append('(');
            for (int i = 0; i < args.length; i++) {
                if (i > 0) out.append(", ");
                out.append(describe(args[i]));
            }
            return out.append(')').toString();
        }
    }

    private static final StackWalker WALKER = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);
    private static final Object SCRIPTED_NULL = new Object();
    private static final List<Call> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();

    private Journal() {}

    // --- Used by tests (through JNI) ---

    /** Scripts the answer of `className`'s `method` (every overload); null is a real answer. */
    public static synchronized void setAnswer(String className, String method, Object answer) {
        answers.put(className + "." + method, answer == null ? SCRIPTED_NULL : answer);
    }

    public static synchronized Call[] calls() { return calls.toArray(new Call[0]); }

    /** Forgets the calls and the scripted answers. */
    public static synchronized void reset() {
        calls.clear();
        answers.clear();
    }

    public static synchronized void clearCalls() { calls.clear(); }

    /** A map's pairs as {key0, value0, key1, value1, ...}, texts or null. */
    public static String[] pairs(Map<?, ?> map) {
        List<String> out = new ArrayList<>();
        for (Map.Entry<?, ?> e : map.entrySet()) {
            out.add(e.getKey() == null ? null : e.getKey().toString());
            out.add(e.getValue() == null ? null : e.getValue().toString());
        }
        return out.toArray(new String[0]);
    }

    // --- Used by the stand-in classes ---

    public static void call(Object... args) { record(args); }

    public static boolean bool(boolean fallback, Object... args) { return (Boolean) answer(fallback, args); }

    public static int integer(int fallback, Object... args) { return ((Number) answer(fallback, args)).intValue(); }

    public static long longValue(long fallback, Object... args) {
        return ((Number) answer(fallback, args)).longValue();
    }

    public static String text(String fallback, Object... args) { return (String) answer(fallback, args); }

    /** A copy of the scripted map (or an empty map), so callers never share it. */
    @SuppressWarnings("unchecked")
    public static HashMap<String, String> map(Object... args) {
        Object value = answer(new HashMap<String, String>(), args);
        return value == null ? null : new HashMap<>((Map<String, String>) value);
    }

    @SuppressWarnings("unchecked")
    public static <T> T object(T fallback, Object... args) { return (T) answer(fallback, args); }

    private static Object answer(Object fallback, Object[] args) {
        Object value = record(args);
        if (value == null) return fallback;
        return value == SCRIPTED_NULL ? null : value;
    }

    // Records the caller's call and answers the scripted value (null when none), throwing a
    // scripted Throwable.
    private static Object record(Object[] args) {
        StackWalker.StackFrame caller =
            WALKER.walk(frames -> frames.filter(f -> f.getDeclaringClass() != Journal.class).findFirst().get());
        String className = caller.getDeclaringClass().getName().replace('.', '/');
        Object value;
        Call call = new Call(className, caller.getMethodName(), copies(args));
        synchronized (Journal.class) {
            calls.add(call);
            value = answers.get(className + "." + caller.getMethodName());
        }
        CallLog.record(call);
        if (value instanceof Throwable) throw Journal.<RuntimeException>sneaky((Throwable) value);
        return value;
    }

    private static Object[] copies(Object[] args) {
        Object[] out = args.clone();
        for (int i = 0; i < out.length; i++) {
            if (out[i] instanceof Map) out[i] = new HashMap<>((Map<?, ?>) out[i]);
            else if (out[i] instanceof byte[]) out[i] = ((byte[]) out[i]).clone();
        }
        return out;
    }

    private static String describe(Object value) {
        if (value instanceof String) return "\"" + value + "\"";
        if (value instanceof byte[]) return Arrays.toString((byte[]) value);
        if (value instanceof Map) {
            TreeMap<String, String> sorted = new TreeMap<>();
            for (Map.Entry<?, ?> e : ((Map<?, ?>) value).entrySet())
                sorted.put(Objects.toString(e.getKey()), Objects.toString(e.getValue()));
            return sorted.toString();
        }
        return Objects.toString(value);
    }

    // Throws any Throwable from a method that declares none, as a scripted answer may be a
    // checked exception.
    @SuppressWarnings("unchecked")
    private static <T extends Throwable> T sneaky(Throwable t) throws T {
        throw (T) t;
    }
}
