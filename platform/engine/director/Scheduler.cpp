// The scheduler: per-frame updates, keyed timers, pausing and the main-thread queue; see
// Scheduler.h.
#include "platform/engine/director/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Removed entries are swept once they are this many and outnumber the live ones.
constexpr size_t kRemovedBeforePurge = 32;
} // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// --- Calls ------------------------------------------------------------------------------

// Calls an entry's function in place; a function set for the entry during the call (the
// callback rescheduling its own key) replaces it only afterwards.
template <typename Entry>
void Scheduler::call(Entry& e, float dt) {
    // While this is set, setFunc and the retire methods leave `func` alone: replacing or clearing
    // it would destroy the callable, and what it captured, in the middle of its own call.
    e.running = true;
    e.func(dt);
    e.running = false;
    if (e.hasNext) {
        e.func = std::move(e.next);
        e.next = nullptr;
        e.hasNext = false;
    }
    if (e.removed) e.func = nullptr; // let go of what it holds now
}

template <typename Entry>
void Scheduler::setFunc(Entry& e, SchedulerFunc func) {
    if (e.running) {
        // Rescheduling twice within one call overwrites `next`, so the last function given wins.
        e.next = std::move(func);
        e.hasNext = true;
    } else {
        e.func = std::move(func);
    }
}

// --- Records ----------------------------------------------------------------------------

void Scheduler::eraseRecordIfEmpty(const void* target) {
    // A record exists only while its target has an update or a timer. Callers must not use a
    // reference or iterator to it after this call.
    auto it = _records.find(target);
    if (it != _records.end() && !it->second.update && it->second.timers.empty()) _records.erase(it);
}

void Scheduler::retireUpdate(UpdateEntry* e) {
    // Retiring twice must count once, because purge decides by these counters when to sweep.
    if (e->removed) return;
    e->removed = true;
    ++_removedUpdates;
    // Captured objects are let go at once, unless the function is executing; then `call` clears it
    // on return. The entry itself stays in its list, since update() may be walking it.
    if (!e->running) e->func = nullptr;
    auto it = _records.find(e->target);
    if (it != _records.end() && it->second.update == e) {
        it->second.update = nullptr;
        eraseRecordIfEmpty(e->target);
    }
}

void Scheduler::retireTimer(TimerEntry* t, bool keepFunc) {
    if (t->removed) return;
    t->removed = true;
    ++_removedTimers;
    // `keepFunc` serves a timer's final firing, where fireTimer retires the entry first and calls
    // the function afterwards.
    if (!t->running && !keepFunc) t->func = nullptr;
    auto it = _records.find(t->target);
    if (it == _records.end()) return;
    std::vector<TimerEntry*>& timers = it->second.timers;
    auto pos = std::find(timers.begin(), timers.end(), t);
    // The last pointer fills the gap, so nothing shifts. The order within a record may change, but
    // firing order comes from `_timers`.
    if (pos != timers.end()) {
        *pos = timers.back();
        timers.pop_back();
    }
    eraseRecordIfEmpty(t->target);
}

// --- Per-frame updates ------------------------------------------------------------------

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func) {
    TargetRecord& record = _records[target];
    if (UpdateEntry* e = record.update) {
        // Already updated every frame: a new priority takes effect by registering anew.
        if (e->priority == priority) {
            // With the same priority only the function changes; the entry keeps its place and its
            // paused flag.
            setFunc(*e, std::move(func));
            return;
        }
        // This may erase the target's record and leave `record` dangling, which is why the target
        // is looked up again below.
        retireUpdate(e);
    }
    auto e = std::make_unique<UpdateEntry>();
    e->target = target;
    e->priority = priority;
    e->paused = paused;
    e->func = std::move(func);
    _records[target].update = e.get();
    // Waits here until beginFrame moves it into a priority list, so those lists don't grow while
    // update() walks them.
    _pendingUpdates.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = _records.find(target);
    if (it != _records.end() && it->second.update) retireUpdate(it->second.update);
}

bool Scheduler::isUpdateScheduled(void* target) const {
    auto it = _records.find(target);
    return it != _records.end() && it->second.update;
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> e) {
    // Priority 0 needs no search: appending alone keeps registration order.
    if (e->priority == 0) {
        _updatesZero.push_back(std::move(e));
        return;
    }
    // Both lists are kept in ascending order, so -10 runs before -1. Inserting 2 into 1, 2, 5 puts
    // it just before the 5.
    UpdateList& list = e->priority < 0 ? _updatesBelow : _updatesAbove;
    // Stable: after every entry of a lower or equal priority.
    auto pos = std::upper_bound(list.begin(), list.end(), e->priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& x) { return p < x->priority; });
    list.insert(pos, std::move(e));
}

// --- Keyed timers -----------------------------------------------------------------------

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) const {
    // Searches only the target's own timers. Retired ones have already left the record, so their
    // key is free for a new entry.
    auto it = _records.find(target);
    if (it == _records.end()) return nullptr;
    for (TimerEntry* t : it->second.timers)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    // A known key is changed in place and keeps its elapsed time, call count and paused flag. A
    // timer 0.8 s into a 1 s interval that is rescheduled to 0.5 s is therefore due at its next
    // update.
    if (TimerEntry* t = findTimer(key, target)) {
        t->interval = interval;
        t->repeat = repeat;
        t->delay = delay;
        // The initial delay applies only if the timer has not fired yet.
        t->useDelay = delay > 0 && t->timesExecuted == 0;
        setFunc(*t, std::move(func));
        return;
    }
    auto t = std::make_unique<TimerEntry>();
    t->target = target;
    t->key = key;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->useDelay = delay > 0;
    t->paused = paused;
    // update() skips timers stamped with the current frame, so one scheduled by a callback starts
    // collecting time in the next frame instead of being charged for this one.
    t->generation = _frame;
    t->func = std::move(func);
    _records[target].timers.push_back(t.get());
    _timers.push_back(std::move(t));
}

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(func), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc func, void* target, float delay, bool paused,
                             const std::string& key) {
    // Repeat 0 means a single call. Without a delay it comes in the first update that considers
    // the timer.
    schedule(std::move(func), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (TimerEntry* t = findTimer(key, target)) retireTimer(t);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = _records.find(target);
    if (it == _records.end()) return;
    // Copies: retiring edits the record, and erases it once it is empty.
    UpdateEntry* update = it->second.update;
    std::vector<TimerEntry*> timers = it->second.timers;
    if (update) retireUpdate(update);
    for (TimerEntry* t : timers) retireTimer(t);
}

void Scheduler::unscheduleAll() {
    // Targets are collected first because unscheduling erases records, which would invalidate the
    // iteration over the map.
    std::vector<void*> targets;
    targets.reserve(_records.size());
    for (auto& [target, record] : _records) targets.push_back(const_cast<void*>(target));
    for (void* target : targets) unscheduleAllForTarget(target);
}

// --- Pausing ----------------------------------------------------------------------------

// Pausing marks the target's present entries; new entries take the paused flag they are given.
void Scheduler::setTargetPaused(void* target, bool paused) {
    auto it = _records.find(target);
    if (it == _records.end()) return;
    // The record also points at an update still waiting in the pending list, so pausing reaches
    // that one too.
    if (it->second.update) it->second.update->paused = paused;
    for (TimerEntry* t : it->second.timers) t->paused = paused;
}

void Scheduler::pauseTarget(void* target) {
    setTargetPaused(target, true);
}
void Scheduler::resumeTarget(void* target) {
    setTargetPaused(target, false);
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = _records.find(target);
    if (it == _records.end()) return false;
    // The update entry answers for the target if there is one, otherwise its first timer does. A
    // target with nothing scheduled counts as not paused.
    if (it->second.update) return it->second.update->paused;
    return !it->second.timers.empty() && it->second.timers.front()->paused;
}

// --- The main-thread queue --------------------------------------------------------------

void Scheduler::performFunctionInMainThread(std::function<void()> func) {
    // The mutex covers just the queue. Records and entries have no lock, so scheduling from
    // another thread has to go through a function posted here.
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

void Scheduler::runFunctionsInMainThread() {
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // The batch is taken under the lock and run outside it: a function that posts another
        // would otherwise lock the same mutex again. Whatever is posted during the batch waits for
        // the next run.
        queue.swap(_mainThreadQueue);
    }
    for (auto& f : queue) f();
}

// --- The frame --------------------------------------------------------------------------

void Scheduler::beginFrame() {
    ++_frame;
    UpdateList pending;
    pending.swap(_pendingUpdates);
    for (auto& e : pending) {
        if (e->removed) {
            // The entry is freed without reaching a list, so it must leave the count of removed
            // entries that purge relies on.
            --_removedUpdates;
            continue; // freed here: it never ran
        }
        insertUpdate(std::move(e));
    }
}

void Scheduler::fireTimer(TimerEntry& t, float dt) {
    auto fire = [&](float arg) {
        ++t.timesExecuted;
        // `repeat` counts the calls after the first: with repeat 2 the third call makes 3 > 2 and
        // is the last.
        bool last = t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat;
        // Retired before its last call, so that the callback may schedule the key anew.
        if (last) retireTimer(&t, true);
        call(t, arg);
        return !last;
    };
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed < t.delay) return;
        // Time beyond the delay carries over to the interval: with a delay of 0.5 and 0.52
        // elapsed, the first call receives 0.5 and 0.02 remains.
        t.elapsed -= t.delay;
        t.useDelay = false;
        if (!fire(t.delay) || t.removed) return;
    }
    // An interval of 0 means once per update: the step becomes all the elapsed time, which the
    // callback receives as its argument.
    double interval = t.interval > 0 ? t.interval : t.elapsed;
    // Catch-up: fire as many times as the interval fits in the elapsed time.
    while (t.elapsed >= interval && !t.removed && !t.paused) {
        // With interval 0.1 and 0.35 elapsed the loop fires three times and keeps about 0.05 for
        // later. The loop condition is tested anew each round because the callback may unschedule
        // or pause its own timer.
        t.elapsed -= interval;
        if (!fire(static_cast<float>(interval))) break;
        if (t.interval <= 0) {
            t.elapsed = 0;
            break;
        }
    }
}

void Scheduler::update(float dt) {
    // A depth count, since a callback may call update() again. purge does nothing until the
    // outermost call finishes, so the entries these loops and fireTimer refer to stay allocated.
    ++_running;
    // Index loops: callbacks may schedule (updates wait in the pending list, timers are
    // appended and carry this frame's count) or unschedule (flags; nothing is freed here).
    for (UpdateList* list : {&_updatesBelow, &_updatesZero, &_updatesAbove}) {
        for (size_t i = 0; i < list->size(); ++i) {
            UpdateEntry* e = (*list)[i].get();
            if (e->removed || e->paused) continue;
            call(*e, dt);
        }
    }
    // The size is fixed before the loop, so timers appended by callbacks are not visited in this
    // pass.
    const size_t timers = _timers.size();
    for (size_t i = 0; i < timers; ++i) {
        // Appending may reallocate `_timers`, but each entry is a separate heap object, so this
        // pointer stays valid through the callback.
        TimerEntry* t = _timers[i].get();
        if (t->removed || t->paused || t->generation >= _frame) continue;
        fireTimer(*t, dt);
    }
    --_running;
    purge();
    // Runs after the timers, so functions they post are still handled in this update.
    runFunctionsInMainThread();
}

void Scheduler::purge() {
    if (_running > 0) return;
    auto removed = [](const auto& e) { return e->removed; };
    size_t liveUpdates = _updatesBelow.size() + _updatesZero.size() + _updatesAbove.size();
    // Sweeping walks whole lists, so it waits for enough waste: 40 removed among 100 entries stay
    // (80 is not above 100), while 40 among 79 are swept. Despite its name, `liveUpdates` includes
    // the removed entries still in the lists.
    if (_removedUpdates >= kRemovedBeforePurge && _removedUpdates * 2 > liveUpdates) {
        for (UpdateList* list : {&_updatesBelow, &_updatesZero, &_updatesAbove})
            list->erase(std::remove_if(list->begin(), list->end(), removed), list->end());
        _removedUpdates = 0;
        // The pending list was not swept. Its removed entries are counted again because beginFrame
        // will subtract one for each.
        for (auto& e : _pendingUpdates)
            if (e->removed) ++_removedUpdates;
    }
    if (_removedTimers >= kRemovedBeforePurge && _removedTimers * 2 > _timers.size()) {
        _timers.erase(std::remove_if(_timers.begin(), _timers.end(), removed), _timers.end());
        _removedTimers = 0;
    }
}

} // namespace engine
