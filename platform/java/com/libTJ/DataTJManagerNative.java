// Stand-in of the app's statistics service.
package com.libTJ;

import java.util.HashMap;
import standin.Journal;

public final class DataTJManagerNative {
    private DataTJManagerNative() {}

    public static void profileSignIn(String a, String b) { Journal.call(a, b); }

    public static void profileSignOff() { Journal.call(); }

    public static void pay(double money, double amount, int source) { Journal.call(money, amount, source); }

    public static void pay(double money, String item, int count, double price, int source) {
        Journal.call(money, item, count, price, source);
    }

    public static void buy(String item, int count, double price) { Journal.call(item, count, price); }

    public static void use(String item, int count, double price) { Journal.call(item, count, price); }

    public static void bonus(double amount, int source) { Journal.call(amount, source); }

    public static void bonus(String item, int count, double price, int source) {
        Journal.call(item, count, price, source);
    }

    public static void startLevel(String name) { Journal.call(name); }

    public static void finishLevel(String name, String label) { Journal.call(name, label); }

    public static void failLevel(String name, String label) { Journal.call(name, label); }

    public static void event(String id, String label) { Journal.call(id, label); }

    public static void event(String id, HashMap<String, String> values) { Journal.call(id, values); }

    public static void eventValue(String id, HashMap<String, String> values, int value) {
        Journal.call(id, values, value);
    }

    public static void setPlayerLevel(int level) { Journal.call(level); }
}
