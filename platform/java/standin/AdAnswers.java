// The answering mode of the stand-in ad class (com.libAD.ADManagerNative), off by default:
// once enabled, the Java side reports back from a Java thread of its own as a phone's ad
// networks would, so that a rewarded video plays end to end:
//
//     loadAd(item)   -> status 3 (loaded), or nothing yet while its agent and type are "not ready"
//     openAd(item)   -> status 7 (shown), the open result (0 unless scripted), then status 9
//                       (closed); a banner stays shown until closeAd
//     closeAd(item)  -> status 9
//     checkAd(item)  -> status 3 again for a loaded item
//
// Answers are kept per agent and ad type ("*" matches any): the Java side sees no position in
// a load or an open, so positions sharing a type and an agent share answers. Turning an
// agent and type "not ready" reports its loaded items as failed (4) and holds its next loads;
// turning it ready again reports all of them loaded.
//
//     AdAnswers.enable(true);
//     AdAnswers.setReady("Tesmo", "video", false);
//     AdAnswers.setResult("*", "video", 1);
package standin;

import com.libAD.ADManagerNative;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.atomic.AtomicInteger;

public final class AdAnswers {
    private static final int LOADING = 1;
    private static final int LOADED = 3;
    private static final int FAILED = 4;
    private static final int OPENING = 6;
    private static final int SHOWN = 7;
    private static final int CLOSED = 9;

    private static final class Item {
        final int id;
        final String agent;
        final String type;
        int state = LOADING;

        Item(int id, String agent, String type) {
            this.id = id;
            this.agent = agent;
            this.type = type;
        }
    }

    private static boolean enabled;
    private static final Map<String, Boolean> ready = new LinkedHashMap<>();
    private static final Map<String, Integer> results = new LinkedHashMap<>();
    private static final Map<Integer, Item> items = new LinkedHashMap<>();
    private static final AtomicInteger pending = new AtomicInteger();
    private static final ExecutorService reporter = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "ad-answers");
        t.setDaemon(true);
        return t;
    });

    private AdAnswers() {}

    public static synchronized void enable(boolean on) { enabled = on; }

    public static synchronized boolean isEnabled() { return enabled; }

    /** Whether loads of the agent and type report loaded; reports the change for known items. */
    public static synchronized void setReady(String agent, String type, boolean on) {
        ready.put(key(agent, type), on);
        if (!enabled) return;
        for (Item item : items.values()) {
            if (!matches(item, agent, type)) continue;
            if (on && (item.state == LOADING || item.state == FAILED)) {
                item.state = LOADED;
                report(item.id, LOADED);
            } else if (!on && item.state == LOADED) {
                item.state = FAILED;
                report(item.id, FAILED);
            }
        }
    }

    /** The open result of the agent and type (0: watched to the end). */
    public static synchronized void setResult(String agent, String type, int code) {
        results.put(key(agent, type), code);
    }

    /** Forgets the answers and the items; leaves the mode as it is. */
    public static synchronized void reset() {
        ready.clear();
        results.clear();
        items.clear();
    }

    /** No report is waiting or running. */
    public static boolean idle() { return pending.get() == 0; }

    // --- Called by the stand-in ad class ---

    public static synchronized void onLoad(Map<String, String> map) {
        if (!enabled) return;
        Item item = new Item(id(map), text(map, "agent"), text(map, "type"));
        items.put(item.id, item);
        if (answer(ready, item, Boolean.TRUE)) {
            item.state = LOADED;
            report(item.id, LOADED);
        }
    }

    public static synchronized void onOpen(Map<String, String> map) {
        if (!enabled) return;
        Item item = items.get(id(map));
        if (item == null) {
            item = new Item(id(map), text(map, "agent"), text(map, "type"));
            items.put(item.id, item);
        }
        item.state = SHOWN;
        final int id = item.id;
        final int code = answer(results, item, 0);
        final boolean stays = "banner".equals(item.type);
        if (!stays) item.state = CLOSED;
        run(() -> {
            ADManagerNative.nativeSetSourceItemStatus(id, SHOWN);
            ADManagerNative.nativeOpenResult(id, code);
            if (!stays) ADManagerNative.nativeSetSourceItemStatus(id, CLOSED);
        });
    }

    public static synchronized void onClose(Map<String, String> map) {
        if (!enabled) return;
        Item item = items.get(id(map));
        if (item == null || item.state == CLOSED) return;
        item.state = CLOSED;
        report(item.id, CLOSED);
    }

    public static synchronized void onCheck(Map<String, String> map) {
        if (!enabled) return;
        Item item = items.get(id(map));
        if (item != null && item.state == LOADED) report(item.id, LOADED);
    }

    // --- Inside ---

    private static String key(String agent, String type) { return agent + "\n" + type; }

    private static boolean matches(Item item, String agent, String type) {
        return ("*".equals(agent) || agent.equals(item.agent)) && ("*".equals(type) || type.equals(item.type));
    }

    // The most exact answer for the item: agent and type, agent, type, then any.
    private static <T> T answer(Map<String, T> answers, Item item, T fallback) {
        for (String k : new String[] {key(item.agent, item.type), key(item.agent, "*"), key("*", item.type),
                                      key("*", "*")}) {
            T value = answers.get(k);
            if (value != null) return value;
        }
        return fallback;
    }

    private static void report(int id, int status) {
        run(() -> ADManagerNative.nativeSetSourceItemStatus(id, status));
    }

    // Reports run in order on the reporter thread, without the lock: the native side may
    // call the ad class back from inside a report.
    private static void run(Runnable report) {
        pending.incrementAndGet();
        reporter.execute(() -> {
            try {
                report.run();
            } finally {
                pending.decrementAndGet();
            }
        });
    }

    private static int id(Map<String, String> map) {
        try {
            return Integer.parseInt(text(map, "id"));
        } catch (NumberFormatException e) {
            return -1;
        }
    }

    private static String text(Map<String, String> map, String key) {
        String value = map == null ? null : map.get(key);
        return value == null ? "" : value;
    }
}
