// Stand-in of the app's social service (login, user info, shares), and the natives through
// which it reports back.
//
// Every call is recorded in the journal and answers what a test scripted. In the opt-in
// answering mode (setAnswering(true)), the service also reports as the app's would, from a
// Java thread of its own: each login(type) and login(type, mode) with nativeOnLoginResult,
// each updateUserInfo(type) with nativeOnUpdateUserInfoFinish, each share with
// nativeOnShareResult. The reports are the maps set with setLoginAnswer, setUserInfoAnswer
// and setShareAnswer, or by default a good login of a sample player, their user
// information (loginType "wx") and a successful share; getLoginResult and getUserInfo then
// answer the last reported maps unless a test scripted them.
package com.libSocial;

import java.util.HashMap;
import standin.JavaThreads;
import standin.Journal;

public final class SocialManagerNative {
    private static final String SELF = "com/libSocial/SocialManagerNative";
    private static final String MAP_REPORT = "(ILjava/util/HashMap;)V";

    private static boolean answering;
    private static HashMap<String, String> loginAnswer;
    private static HashMap<String, String> userInfoAnswer;
    private static HashMap<String, String> shareAnswer;
    private static final HashMap<Integer, HashMap<String, String>> reportedLogins = new HashMap<>();
    private static final HashMap<Integer, HashMap<String, String>> reportedUsers = new HashMap<>();

    private SocialManagerNative() {}

    public static void init() { Journal.call(); }

    public static boolean isSupportSocialAgent(int type) { return Journal.bool(answering(), type); }

    public static HashMap<String, String> getBaseInfo(int type) { return Journal.map(type); }

    public static String getAppid(int type) { return Journal.text("", type); }

    public static void openApplication(int type) { Journal.call(type); }

    public static void login(int type) {
        Journal.call(type);
        reportLogin(type);
    }

    public static void login(int type, int mode) {
        Journal.call(type, mode);
        reportLogin(type);
    }

    public static void logout(int type) { Journal.call(type); }

    public static boolean isLogined(int type) { return Journal.bool(reported(reportedLogins, type) != null, type); }

    public static void updateUserInfo(int type) {
        Journal.call(type);
        if (!answering()) return;
        HashMap<String, String> report = userInfoFor(type);
        synchronized (SocialManagerNative.class) {
            reportedUsers.put(type, report);
        }
        report(MAP_REPORT, "nativeOnUpdateUserInfoFinish", type, report);
    }

    public static HashMap<String, String> getLoginResult(int type) {
        return Journal.object(copyOf(reported(reportedLogins, type)), type);
    }

    public static HashMap<String, String> getUserInfo(int type) {
        return Journal.object(copyOf(reported(reportedUsers, type)), type);
    }

    public static void share(HashMap<String, String> info) {
        Journal.call(info);
        if (!answering()) return;
        HashMap<String, String> report;
        synchronized (SocialManagerNative.class) {
            report = shareAnswer != null ? new HashMap<>(shareAnswer) : map("retCode", "1", "reason", "");
        }
        report("(Ljava/util/HashMap;)V", "nativeOnShareResult", null, report);
    }

    public static void invite(HashMap<String, String> info) { Journal.call(info); }

    public static boolean inviteEnable(HashMap<String, String> info) { return Journal.bool(false, info); }

    public static native void nativeOnLoginResult(int type, HashMap<String, String> result);

    public static native void nativeOnUpdateUserInfoFinish(int type, HashMap<String, String> result);

    public static native void nativeOnShareResult(HashMap<String, String> result);

    // --- The answering mode (not app methods: not recorded) ---

    public static synchronized void setAnswering(boolean on) {
        answering = on;
        if (!on) {
            reportedLogins.clear();
            reportedUsers.clear();
        }
    }

    /** The map every later login reports; null restores the sample player's good login. */
    public static synchronized void setLoginAnswer(HashMap<String, String> report) {
        loginAnswer = report == null ? null : new HashMap<>(report);
    }

    public static synchronized void setUserInfoAnswer(HashMap<String, String> report) {
        userInfoAnswer = report == null ? null : new HashMap<>(report);
    }

    public static synchronized void setShareAnswer(HashMap<String, String> report) {
        shareAnswer = report == null ? null : new HashMap<>(report);
    }

    private static synchronized boolean answering() { return answering; }

    private static void reportLogin(int type) {
        if (!answering()) return;
        HashMap<String, String> report = loginFor(type);
        synchronized (SocialManagerNative.class) {
            if ("1".equals(report.get("retCode"))) reportedLogins.put(type, report);
        }
        report(MAP_REPORT, "nativeOnLoginResult", type, report);
    }

    private static synchronized HashMap<String, String> loginFor(int type) {
        if (loginAnswer != null) return new HashMap<>(loginAnswer);
        return map("retCode", "1", "reason", "",
                   "LoginAuthResult_retCode", "1", "LoginAuthResult_code", "auth-" + type,
                   "LoginAccessTokenResult_retCode", "1", "LoginAccessTokenResult_accessToken", "token-" + type,
                   "LoginAccessTokenResult_expiresIn", "7200", "LoginAccessTokenResult_openid", "player-" + type);
    }

    private static synchronized HashMap<String, String> userInfoFor(int type) {
        if (userInfoAnswer != null) return new HashMap<>(userInfoAnswer);
        return map("retCode", "1", "reason", "", "openid", "player-" + type, "nickname", "Sample Player",
                   "sex", "1", "city", "Sample City", "loginType", "wx");
    }

    private static synchronized HashMap<String, String> reported(HashMap<Integer, HashMap<String, String>> by,
                                                                 int type) {
        return by.get(type);
    }

    private static HashMap<String, String> copyOf(HashMap<String, String> map) {
        return map == null ? new HashMap<>() : new HashMap<>(map);
    }

    private static HashMap<String, String> map(String... pairs) {
        HashMap<String, String> out = new HashMap<>();
        for (int i = 0; i + 1 < pairs.length; i += 2) out.put(pairs[i], pairs[i + 1]);
        return out;
    }

    // Calls the native from a new Java thread, as the app's SDKs report.
    private static void report(String signature, String nativeMethod, Integer type, HashMap<String, String> map) {
        Object[] args = type == null ? new Object[] {map} : new Object[] {type, map};
        try {
            JavaThreads.start(SELF, nativeMethod, signature, args);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("no native " + nativeMethod, e);
        }
    }
}
