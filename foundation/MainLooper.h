// MainLooper: the process-wide queue through which any thread hands small messages to the
// current screen (MainLayer::getInstance()) on the main thread, and the owner of the
// one-second tick that calls the current screen's mainLoop.
//
//   auto* m = new MainLooper::_Message{3, nullptr, 0, 0};  // kind, object, first, second
//   MainLooper::sharedLooper()->sendMessage(m);             // any thread; the loop owns m
//
// The queue is drained one message per frame while it holds messages: a burst of messages
// is spread over as many frames, oldest first. Kind 0 is a toast whose object is a
// MainLooper::ToastText; every other kind goes to the current screen's handleMessage.
// With no current screen a message is dropped (its toast text released).
#pragma once

#include "platform/engine/base/Ref.h"

#include <list>
#include <mutex>
#include <string>

class MainLooper : public engine::Ref {
public:
    // Four words: kind, object (may be null), first value, second value. Kinds: 0 toast,
    // 1 an offer's goods delivered, 2 coins spent or an order bought, 3 energy changed,
    // 4 a free-energy code redeemed, 5 the novice-gift state changed.
    struct _Message {
        int kind;
        void* object;
        int first;
        int second;
    };

    // The text of a kind-0 message. Made with new on any thread (never autoreleased, so the
    // main thread's autorelease pool is not touched); the loop releases it.
    class ToastText : public engine::Ref {
    public:
        explicit ToastText(std::string text) : _text(std::move(text)) {}
        const std::string& text() const { return _text; }

    private:
        std::string _text;
    };

    // Created on the first call, which must be on the main thread: it marks that thread as
    // the main thread and schedules the one-second tick.
    static MainLooper* sharedLooper();

    // Any thread; takes ownership of `message`.
    void sendMessage(_Message* message);
    // A long toast of `text` on the running scene; any thread.
    static void handlerToast(std::string& text);

    // The one-second tick: the current screen's mainLoop.
    virtual void secondloop(float elapsed);
    // The per-frame drain: delivers the oldest message; disarms itself when none is left.
    virtual void update(float dt);

    ~MainLooper() override;

private:
    MainLooper();
    void armDrain();
    static void deliver(_Message* message);

    std::mutex _mutex;
    std::list<_Message*> _queue;
    static MainLooper* s_instance;
};

// Creates (on the first call) and answers the message loop; called once at launch.
MainLooper* instanllAppMainLoop();
