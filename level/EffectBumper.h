// EffectBumper: a queue of board effects that hands at most two entries per frame to its
// callback, so that a cascade firing many special pieces at once starts their animations
// over several frames instead of all in one.
//
//   EffectBumper* queue = new EffectBumper([this](std::string name, engine::Vec2 at, float n) {
//       showEffect(name, at, n);
//   });
//   queue->showEffect("hengxiao3", cellCentre, 0);   // dispatched within the next frames
//   queue->release();                                 // drops what is still queued
//
// It runs on the director's scheduler (per-frame update) only while entries are pending.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

#include <deque>
#include <functional>
#include <string>

class EffectBumper : public engine::Ref {
public:
    using Callback = std::function<void(std::string, engine::Vec2, float)>;

    explicit EffectBumper(Callback callback);
    ~EffectBumper() override;

    // Queues an entry; the first entry of an empty queue starts the per-frame dispatch.
    void showEffect(std::string name, engine::Vec2 position, float number);
    // The per-frame dispatch: up to two entries, oldest first; stops itself when the queue
    // is spent.
    void mainLoop(float dt);

    size_t pendingCount() const { return static_cast<size_t>(_pending); }

private:
    struct Entry {
        float number;
        engine::Vec2 position;
        std::string name;
    };

    std::deque<Entry> _queue;
    Callback _callback;
    int _pending = 0;
};
