// Stand-in of the app's push service, and the native through which it hands over a custom
// action.
package com.libPH;

import java.util.HashMap;
import standin.Journal;

public final class PHManagetNative {
    private PHManagetNative() {}

    public static void setDisplayNotificationNumber(int n) { Journal.call(n); }

    public static void addTag(HashMap<String, String> tags) { Journal.call(tags); }

    public static void removeTag(HashMap<String, String> tags) { Journal.call(tags); }

    public static void resetTag() { Journal.call(); }

    public static void addAlias(String alias, int type) { Journal.call(alias, type); }

    public static native void nativeSetCustomerAction(String action);
}
