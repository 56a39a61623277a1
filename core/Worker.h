// kelvo::Worker: the SDK's detached worker threads (server downloads, asynchronous HTTP),
// their waits, and their safe end when the process exits.
//
//   kelvo::Worker::start([copy] {
//       while (!fetch(copy)) {
//           if (!kelvo::Worker::sleepFor(std::chrono::seconds(120))) return;   // exiting
//       }
//       kelvo::Worker::Section section;      // about to touch process-wide state
//       if (!section) return;                // the process is exiting: touch nothing
//       kelvo::Thread::runOnAppMainThread(...);
//   });
//
// Nobody joins a worker, so one may still run while the process exits and its static
// objects are destroyed. The exit hook (registered by the first start) marks the process as
// exiting, wakes every wait at once, and waits for the workers inside a Section to leave
// it; from then on sleepFor answers false and a new Section is refused. Keep a Section
// short: it holds up the exit.
//
// Waits go through one seam: a test replaces the sleeper (to record the waits and return at
// once) so that retry intervals cost no real time.
#pragma once

#include <chrono>
#include <functional>

namespace kelvo {

class Worker {
public:
    using Sleeper = std::function<void(std::chrono::nanoseconds)>;

    // Runs `work` on a new detached thread.
    static void start(std::function<void()> work);

    // Waits `duration` (not at all when it is not positive); false when the process began
    // to exit before or during the wait.
    static bool sleepFor(std::chrono::nanoseconds duration);
    // The wait left of `interval` after `elapsed`, never below zero.
    static std::chrono::nanoseconds remaining(std::chrono::nanoseconds interval,
                                              std::chrono::nanoseconds elapsed);

    // The seam: replaces how sleepFor waits; an empty sleeper restores the real wait.
    static void setSleeper(Sleeper sleeper);

    static bool exiting();
    // What the exit hook runs; idempotent. Answers once no worker is inside a Section.
    static void beginExit();

    // A worker's use of process-wide state; false (and nothing held) once exiting.
    class Section {
    public:
        Section();
        ~Section();
        Section(const Section&) = delete;
        Section& operator=(const Section&) = delete;
        explicit operator bool() const { return _entered; }

    private:
        bool _entered;
    };
};

} // namespace kelvo
