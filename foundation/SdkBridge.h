// SdkBridge: the few SDK-core calls the foundation makes, each behind one small function
// whose source a test can replace: the hand-off to the main thread (kelvo::Thread, whose
// poster the start-up installs), today's local date (kelvo::utils::getDate), the time
// server's clock (kelvo::utils::getNetTime) and the device's country code
// (kelvo::SysConfig).
#pragma once

#include <functional>
#include <string>

class SdkBridge {
public:
    // Runs `task` on the main thread: at once when called there, otherwise during the next
    // frame, in posting order.
    static void runOnAppMainThread(std::function<void()> task);
    // Replaces the poster behind runOnAppMainThread (default: kelvo::Thread's); null
    // restores the default.
    static void setOnRequestAppMainThreadCallback(std::function<void(std::function<void()>)> poster);
    // Marks the calling thread as the main thread (the first caller wins).
    static void markAppMainThread();
    // True on the thread marked as the main thread, and on any thread before one was marked.
    static bool isAppMainThread();

    // Today's local date, "YYYYMMDD".
    static std::string getDate();

    // The time server's clock in milliseconds since the epoch; false when it gave none.
    static bool getNetTime(long long& millis);
    static void setNetTimeSource(std::function<bool(long long&)> source);

    // The device's two-letter country code; "" when unknown.
    static std::string getCountry();
    static void setCountrySource(std::function<std::string()> source);
};
