// Calls a static (usually native) method from a new Java thread, as the app's services call
// the native side from their own threads. A test starts calls, pumps its frames, then joins:
//
//     JavaThreads.start("com/libPH/PHManagetNative", "nativeSetCustomerAction",
//                       "(Ljava/lang/String;)V", new Object[] {"a=1"});
//     String failures = JavaThreads.joinAll();   // "" when every call returned normally
package standin;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;

public final class JavaThreads {
    private static final List<Thread> running = new ArrayList<>();
    private static final StringBuilder failures = new StringBuilder();
    private static int started;

    private JavaThreads() {}

    /** Starts the call of `className.method` (JNI signature `signature`) with boxed `args`. */
    public static void start(String className, String method, String signature, Object[] args)
        throws ReflectiveOperationException {
        Method target = find(className, method, signature);
        Thread thread = new Thread(() -> run(target, args), "java-caller-" + nextNumber());
        thread.setDaemon(true);
        synchronized (running) {
            running.add(thread);
        }
        thread.start();
    }

    /** Waits for every started call; answers the failures, one line each ("" when none). */
    public static String joinAll() throws InterruptedException {
        while (true) {
            Thread next;
            synchronized (running) {
                if (running.isEmpty()) break;
                next = running.remove(0);
            }
            next.join();
        }
        synchronized (failures) {
            String out = failures.toString();
            failures.setLength(0);
            return out;
        }
    }

    private static synchronized int nextNumber() { return ++started; }

    private static void run(Method target, Object[] args) {
        try {
            target.invoke(null, args);
        } catch (InvocationTargetException e) {
            fail(target, e.getCause());
        } catch (ReflectiveOperationException | RuntimeException e) {
            fail(target, e);
        }
    }

    private static void fail(Method target, Throwable t) {
        synchronized (failures) {
            failures.append(target.getName()).append(": ").append(t).append('\n');
        }
    }

    private static Method find(String className, String method, String signature)
        throws ReflectiveOperationException {
        Class<?> cls = Class.forName(className.replace('/', '.'));
        for (Method m : cls.getDeclaredMethods()) {
            if (m.getName().equals(method) && signature(m).equals(signature)) {
                m.setAccessible(true);
                return m;
            }
        }
        throw new NoSuchMethodException(className + "." + method + signature);
    }

    private static String signature(Method m) {
        StringBuilder out = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) out.append(descriptor(p));
        return out.append(')').append(descriptor(m.getReturnType())).toString();
    }

    private static String descriptor(Class<?> c) {
        if (c.isArray()) return "[" + descriptor(c.getComponentType());
        if (c == void.class) return "V";
        if (c == boolean.class) return "Z";
        if (c == byte.class) return "B";
        if (c == char.class) return "C";
        if (c == short.class) return "S";
        if (c == int.class) return "I";
        if (c == long.class) return "J";
        if (c == float.class) return "F";
        if (c == double.class) return "D";
        return "L" + c.getName().replace('.', '/') + ";";
    }
}
