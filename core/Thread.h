// kelvo::Thread: hands work to the app's main thread (the engine's thread, where all scene
// and game state lives). The launch installs a poster once, on the main thread; from then on
// a task asked for on another thread goes through the poster, and one asked for on the main
// thread runs at once.
//
//   kelvo::Thread::setOnRequestAppMainThreadCallback(
//       [](const std::function<void()>& task) { scheduler->performFunctionInMainThread(task); });
//   kelvo::Thread::runOnAppMainThread([] { ... });   // from any thread
#pragma once

#include <functional>
#include <thread>

namespace kelvo {

class Thread {
public:
    using Task = std::function<void()>;
    using Poster = std::function<void(const Task& task)>;

    // Records the calling thread as the main thread and keeps a copy of `poster`,
    // replacing any earlier one. The poster must be safe to call from any thread.
    static void setOnRequestAppMainThreadCallback(const Poster& poster);
    // Runs `task` before returning when called on the main thread or before any poster is
    // installed; otherwise hands a copy to the poster and returns. An empty task is ignored.
    static void runOnAppMainThread(const Task& task);

private:
    static Poster m_onAppMainThreadCallback;
    static std::thread::id s_mainThread;
};

} // namespace kelvo
