// Time-driven callbacks of the main thread: per-frame updates ordered by priority then
// registration, keyed timers (one-shot or repeating, with a first delay and catch-up when a
// frame is longer than the interval), pause and resume per target, and the thread-safe
// queue of functions to run on the main thread.
//
// Rules that callers rely on:
//  - anything scheduled during a frame (or between frames) first counts time in the next
//    frame; the frame in which it was scheduled never calls it;
//  - scheduling a key that a target already has updates that timer (interval, repeat,
//    delay, function) and keeps its elapsed time, so it never runs twice;
//  - unscheduling is safe from inside any callback, including the callback's own.
//
// Entries are found through a hash map by target, so scheduling, unscheduling, pausing and
// the look-ups are O(1) for a target with a few keys; removed entries are swept once the
// frame's callbacks are over, in time proportional to what was removed (amortized O(1)).
#pragma once

#include "platform/engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

constexpr unsigned int REPEAT_FOREVER = std::numeric_limits<unsigned int>::max() - 1;

class Scheduler : public Ref {
public:
    static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler() override;

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }

    // Per-frame update; lower priority runs first, equal priorities in registration order.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // Keyed timer: fires after `delay`, then every `interval`, `repeat` more times
    // (REPEAT_FOREVER for ever). An interval of 0 fires every frame.
    void schedule(SchedulerFunc func, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc func, void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(SchedulerFunc func, void* target, float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Thread-safe: queues `func` to run on the main thread during the next frame, in posting order.
    void performFunctionInMainThread(std::function<void()> func);
    void removeAllFunctionsToBePerformedInMainThread();
    size_t pendingMainThreadFunctions() const;

    // Makes everything scheduled so far eligible for this frame. Called first in a frame.
    void beginFrame();
    // The frame's scheduler part: updates, timers, then the main-thread queue.
    void update(float dt);
    // Only the main-thread queue, in posting order: what a paused director's frame runs.
    void runFunctionsInMainThread();

private:
    struct UpdateEntry {
        void* target;
        int priority;
        bool paused;
        bool removed = false;
        bool running = false; // inside its own call: a new function waits in `next`
        bool hasNext = false;
        SchedulerFunc func, next;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        float interval;
        unsigned int repeat;
        float delay;
        bool paused;
        bool removed = false;
        bool useDelay;
        bool running = false;
        bool hasNext = false;
        double elapsed = 0; // double: sixty 1/60 s frames must add up to a whole second
        unsigned int timesExecuted = 0;
        uint64_t generation; // the frame count when scheduled: it counts time from the next frame
        SchedulerFunc func, next;
    };
    // What one target has scheduled, for look-ups by target and key.
    struct TargetRecord {
        UpdateEntry* update = nullptr;
        std::vector<TimerEntry*> timers; // live ones only
    };
    using UpdateList = std::vector<std::unique_ptr<UpdateEntry>>;

    void fireTimer(TimerEntry& t, float dt);
    TimerEntry* findTimer(const std::string& key, const void* target) const;
    // Marks an entry removed and drops it from its target's record; the entry itself is
    // freed by a later purge, never while callbacks run.
    void retireUpdate(UpdateEntry* e);
    // `keepFunc`: the timer is about to make its last call.
    void retireTimer(TimerEntry* t, bool keepFunc = false);
    void eraseRecordIfEmpty(const void* target);
    template <typename Entry>
    static void call(Entry& e, float dt);
    template <typename Entry>
    static void setFunc(Entry& e, SchedulerFunc func);
    void insertUpdate(std::unique_ptr<UpdateEntry> e);
    void purge();
    void setTargetPaused(void* target, bool paused);

    float _timeScale = 1.0f;
    std::unordered_map<const void*, TargetRecord> _records;
    // Updates as engines of this family keep them: negative priorities sorted, priority 0
    // in arrival order, positive priorities sorted (equal priorities in arrival order).
    // Updates scheduled since the frame began wait in _pendingUpdates.
    UpdateList _updatesBelow, _updatesZero, _updatesAbove, _pendingUpdates;
    // Timers in the order they were scheduled.
    std::vector<std::unique_ptr<TimerEntry>> _timers;
    size_t _removedUpdates = 0, _removedTimers = 0;
    uint64_t _frame = 0;
    int _running = 0; // > 0 while updates or timers are being called

    mutable std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

} // namespace engine
