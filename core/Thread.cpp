// The main-thread hand-off. The poster and the main thread are written once at start, before
// any worker exists, and only read afterwards.
#include "core/Thread.h"

namespace kelvo {

Thread::Poster Thread::m_onAppMainThreadCallback;
std::thread::id Thread::s_mainThread;

void Thread::setOnRequestAppMainThreadCallback(const Poster& poster) {
    s_mainThread = std::this_thread::get_id();
    m_onAppMainThreadCallback = poster;
}

void Thread::runOnAppMainThread(const Task& task) {
    if (!task) return;
    if (!m_onAppMainThreadCallback || std::this_thread::get_id() == s_mainThread) {
        task();
        return;
    }
    m_onAppMainThreadCallback(Task(task));
}

} // namespace kelvo
