// Stand-in of the app's social service (login, user info, shares), and the natives through
// which it reports back.
package com.libSocial;

import java.util.HashMap;
import standin.Journal;

public final class SocialManagerNative {
    private SocialManagerNative() {}

    public static void init() { Journal.call(); }

    public static boolean isSupportSocialAgent(int type) { return Journal.bool(false, type); }

    public static HashMap<String, String> getBaseInfo(int type) { return Journal.map(type); }

    public static String getAppid(int type) { return Journal.text("", type); }

    public static void openApplication(int type) { Journal.call(type); }

    public static void login(int type) { Journal.call(type); }

    public static void login(int type, int mode) { Journal.call(type, mode); }

    public static void logout(int type) { Journal.call(type); }

    public static boolean isLogined(int type) { return Journal.bool(false, type); }

    public static void updateUserInfo(int type) { Journal.call(type); }

    public static HashMap<String, String> getLoginResult(int type) { return Journal.map(type); }

    public static HashMap<String, String> getUserInfo(int type) { return Journal.map(type); }

    public static void share(HashMap<String, String> info) { Journal.call(info); }

    public static void invite(HashMap<String, String> info) { Journal.call(info); }

    public static boolean inviteEnable(HashMap<String, String> info) { return Journal.bool(false, info); }

    public static native void nativeOnLoginResult(int type, HashMap<String, String> result);

    public static native void nativeOnUpdateUserInfoFinish(int type, HashMap<String, String> result);

    public static native void nativeOnShareResult(HashMap<String, String> result);
}
