// SdkBridge: the few SDK-core calls the foundation makes, each behind one small function
// until the SDK core is linked in: the hand-off to the main thread, today's local date,
// the time server's clock and the device's country code.
//
// Today they run on the engine: the hand-off queues on the scheduler's run-on-main-thread
// queue, the date comes from engine::Clock. The network time and the country have no
// source yet: tests (and later the SDK core) install one.
#pragma once

#include <functional>
#include <string>

class SdkBridge {
public:
    // Runs `task` on the main thread during the next frame, in posting order; any thread.
    static void runOnAppMainThread(std::function<void()> task);
    // Replaces the poster behind runOnAppMainThread (default: the scheduler's queue of
    // functions to run on the main thread); null restores the default.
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
