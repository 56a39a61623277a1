// The effect queue: two entries per frame.
#include "level/EffectBumper.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

EffectBumper::EffectBumper(Callback callback) : _callback(std::move(callback)) {}

EffectBumper::~EffectBumper() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void EffectBumper::showEffect(std::string name, engine::Vec2 position, float number) {
    if (_pending == 0) {
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                        [this](float dt) { mainLoop(dt); });
    }
    ++_pending;
    _queue.push_back(Entry{number, position, std::move(name)});
}

void EffectBumper::mainLoop(float) {
    for (int pass = 0; pass < 2; ++pass) {
        --_pending;
        if (!_queue.empty()) {
            Entry entry = std::move(_queue.front());
            _queue.pop_front();
            if (_callback) _callback(entry.name, entry.position, entry.number);
        }
        if (_pending <= 0) {
            _pending = 0;
            engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
            return;
        }
    }
}
