// The message queue and the one-second tick.
#include "foundation/MainLooper.h"

#include "core/Thread.h"
#include "foundation/MainLayer.h"
#include "foundation/Services.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

// Carries messages from any thread to the current screen on the main thread, and gives that screen
// its one-second tick. Senders append to a locked queue; the one that finds it empty arms a
// per-frame update, which delivers one message per frame in order and disarms itself on finding
// nothing left.
MainLooper* MainLooper::s_instance = nullptr;

MainLooper* MainLooper::sharedLooper() {
    if (!s_instance) s_instance = new MainLooper();
    return s_instance;
}

MainLooper* instanllAppMainLoop() {
    return MainLooper::sharedLooper();
}

MainLooper::MainLooper() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float elapsed) { secondloop(elapsed); },
                                                              this, 1.0f, engine::REPEAT_FOREVER, 0.0f, false,
                                                              "MainLooper::secondloop");
}

MainLooper::~MainLooper() {
    // Both scheduled callbacks capture this, so they must be gone before the object is.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    for (_Message* message : _queue) {
        if (message->kind == 0 && message->object) static_cast<ToastText*>(message->object)->release();
        delete message;
    }
}

void MainLooper::sendMessage(_Message* message) {
    if (!message) return;
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        wasEmpty = _queue.empty();
        _queue.push_back(message);
    }
    // A non-empty queue already has a drain armed or on its way: of three messages sent in a row
    // to an empty queue, only the first arms it.
    if (!wasEmpty) return;
    // The scheduler belongs to the main thread: other threads hand the arming over.
    kelvo::Thread::runOnAppMainThread([this] { armDrain(); });
}

void MainLooper::handlerToast(std::string& text) {
    sharedLooper()->sendMessage(new _Message{0, new ToastText(text), 1, 0});
}

void MainLooper::armDrain() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Taking the last message leaves the update scheduled until the next frame, so a new message
    // may find it still running.
    if (scheduler->isUpdateScheduled(this)) return;
    scheduler->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

void MainLooper::secondloop(float elapsed) {
    if (MainLayer* screen = MainLayer::getInstance()) screen->mainLoop(elapsed);
}

void MainLooper::update(float) {
    _Message* message;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_queue.empty()) {
            // Disarming under the lock means a sender that sees the empty queue arms afterwards,
            // so its message is not stranded.
            engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
            return;
        }
        message = _queue.front();
        _queue.pop_front();
    }
    // Delivery runs outside the lock, so a handler may send messages itself without deadlocking.
    deliver(message);
    delete message;
}

void MainLooper::deliver(_Message* message) {
    MainLayer* screen = MainLayer::getInstance();
    if (message->kind == 0) {
        auto* text = static_cast<ToastText*>(message->object);
        if (screen && text) Services::get().callShowToast(text->text(), message->first);
        // The message's reference is given up even when no screen could show the toast.
        if (text) text->release();
        return;
    }
    if (screen) screen->handleMessage(message->kind, message->first, message->second, message->object);
}
