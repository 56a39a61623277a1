#include "platform/engine/director/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func) {
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (auto& e : *list) {
            if (e->target == target && !e->removed) {
                // Already updated every frame: a new priority takes effect by re-registering.
                if (e->priority == priority) {
                    e->func = std::move(func);
                    return;
                }
                e->removed = true;
            }
        }
    }
    auto e = std::make_shared<UpdateEntry>();
    e->target = target;
    e->priority = priority;
    e->paused = paused;
    e->func = std::move(func);
    _pendingUpdates.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list)
            if (e->target == target) e->removed = true;
}

bool Scheduler::isUpdateScheduled(void* target) const {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list)
            if (e->target == target && !e->removed) return true;
    return false;
}

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (auto* list : {&_timers, &_pendingTimers})
        for (auto& t : *list)
            if (t->target == target && !t->removed && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (TimerEntry* t = findTimer(key, target)) {
        t->interval = interval;
        t->repeat = repeat;
        t->delay = delay;
        t->useDelay = delay > 0 && t->timesExecuted == 0;
        t->func = std::move(func);
        return;
    }
    auto t = std::make_shared<TimerEntry>();
    t->target = target;
    t->key = key;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->useDelay = delay > 0;
    t->paused = paused;
    t->func = std::move(func);
    _pendingTimers.push_back(std::move(t));
}

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(func), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc func, void* target, float delay, bool paused,
                             const std::string& key) {
    schedule(std::move(func), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto* list : {&_timers, &_pendingTimers})
        for (auto& t : *list)
            if (t->target == target && t->key == key) t->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    for (auto* list : {&_timers, &_pendingTimers})
        for (auto& t : *list)
            if (t->target == target) t->removed = true;
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list) e->removed = true;
    for (auto* list : {&_timers, &_pendingTimers})
        for (auto& t : *list) t->removed = true;
}

// Pausing marks the target's present entries; new entries take the paused flag they are given.
void Scheduler::setTargetPaused(void* target, bool paused) {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list)
            if (e->target == target) e->paused = paused;
    for (auto* list : {&_timers, &_pendingTimers})
        for (auto& t : *list)
            if (t->target == target) t->paused = paused;
}

void Scheduler::pauseTarget(void* target) {
    setTargetPaused(target, true);
}
void Scheduler::resumeTarget(void* target) {
    setTargetPaused(target, false);
}

bool Scheduler::isTargetPaused(void* target) const {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list)
            if (e->target == target && !e->removed) return e->paused;
    for (auto* list : {&_timers, &_pendingTimers})
        for (auto& t : *list)
            if (t->target == target && !t->removed) return t->paused;
    return false;
}

void Scheduler::performFunctionInMainThread(std::function<void()> func) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(func));
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.clear();
}

size_t Scheduler::pendingMainThreadFunctions() const {
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _mainThreadQueue.size();
}

void Scheduler::beginFrame() {
    for (auto& e : _pendingUpdates) {
        if (e->removed) continue;
        // Stable: after every entry of a lower or equal priority.
        auto pos =
            std::upper_bound(_updates.begin(), _updates.end(), e->priority,
                             [](int p, const std::shared_ptr<UpdateEntry>& x) { return p < x->priority; });
        _updates.insert(pos, e);
    }
    _pendingUpdates.clear();
    for (auto& t : _pendingTimers)
        if (!t->removed) _timers.push_back(t);
    _pendingTimers.clear();
}

void Scheduler::fireTimer(TimerEntry& t, float dt) {
    auto fire = [&](float arg) {
        ++t.timesExecuted;
        bool last = t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat;
        if (last) t.removed = true; // before the call, so that the callback may schedule the key anew
        SchedulerFunc f = t.func;   // the callback may reschedule and replace t.func
        f(arg);
        return !last;
    };
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed < t.delay) return;
        t.elapsed -= t.delay;
        t.useDelay = false;
        if (!fire(t.delay) || t.removed) return;
    }
    double interval = t.interval > 0 ? t.interval : t.elapsed;
    // Catch-up: fire as many times as the interval fits in the elapsed time.
    while (t.elapsed >= interval && !t.removed && !t.paused) {
        t.elapsed -= interval;
        if (!fire(static_cast<float>(interval))) break;
        if (t.interval <= 0) {
            t.elapsed = 0;
            break;
        }
    }
}

void Scheduler::update(float dt) {
    // Index loops: callbacks may schedule (into the pending lists) or unschedule (flags).
    for (size_t i = 0; i < _updates.size(); ++i) {
        auto e = _updates[i];
        if (e->removed || e->paused) continue;
        SchedulerFunc f = e->func;
        f(dt);
    }
    for (size_t i = 0; i < _timers.size(); ++i) {
        auto t = _timers[i];
        if (t->removed || t->paused) continue;
        fireTimer(*t, dt);
    }
    purge();
    runFunctionsInMainThread();
}

void Scheduler::runFunctionsInMainThread() {
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        queue.swap(_mainThreadQueue);
    }
    for (auto& f : queue) f();
}

void Scheduler::purge() {
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](auto& e) { return e->removed; }),
                   _updates.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](auto& t) { return t->removed; }),
                  _timers.end());
}

} // namespace engine
