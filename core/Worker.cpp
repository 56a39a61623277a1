// Detached workers and the exit hook that keeps them off destroyed state.
#include "core/Worker.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kelvo {

namespace {

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool exiting = false;
    int inside = 0; // workers inside a Section
    Worker::Sleeper sleeper;
};

// Never destroyed: workers use it while the process exits.
State& state() {
    static State* s = new State;
    return *s;
}

void exitHook() {
    Worker::beginExit();
}

} // namespace

void Worker::start(std::function<void()> work) {
    // Registered at the first start, after the static objects of the library were made, so
    // the hook runs before they are destroyed.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(exitHook); });
    std::thread(std::move(work)).detach();
}

bool Worker::sleepFor(std::chrono::nanoseconds duration) {
    Section section;
    if (!section) return false;
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.sleeper) {
        // The seam sees every wait asked for, a zero one too.
        Sleeper sleeper = s.sleeper;
        lock.unlock();
        sleeper(duration);
        lock.lock();
    } else if (duration.count() > 0) {
        s.changed.wait_for(lock, duration, [&s] { return s.exiting; });
    }
    return !s.exiting;
}

std::chrono::nanoseconds Worker::remaining(std::chrono::nanoseconds interval,
                                           std::chrono::nanoseconds elapsed) {
    return elapsed >= interval ? std::chrono::nanoseconds(0) : interval - elapsed;
}

void Worker::setSleeper(Sleeper sleeper) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sleeper = std::move(sleeper);
}

bool Worker::exiting() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().exiting;
}

void Worker::beginExit() {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.exiting = true;
    s.changed.notify_all();
    s.changed.wait(lock, [&s] { return s.inside == 0; });
}

Worker::Section::Section() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    _entered = !s.exiting;
    if (_entered) s.inside++;
}

Worker::Section::~Section() {
    if (!_entered) return;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.inside--;
    s.changed.notify_all();
}

} // namespace kelvo
