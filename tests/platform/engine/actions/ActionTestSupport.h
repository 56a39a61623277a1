// Helpers shared by the action tests: durations that end in a known frame, a node that
// reports its own destruction, and an event log.
#pragma once

#include "platform/engine/actions/Actions.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace action_test {

// A duration that elapses in exactly the n-th frame after the action's first step (the
// first step counts no time), clear of float rounding in the summed dt.
constexpr float framesOf(int n) {
    return static_cast<float>(n) / 60.0f - 1e-4f;
}

// A node that sets a flag when it is freed.
class Probe : public engine::Node {
public:
    static Probe* create(bool* freed) {
        auto* p = new Probe();
        p->init();
        p->_freed = freed;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (_freed) *_freed = true;
    }

private:
    bool* _freed = nullptr;
};

class ActionTest : public testing_support::EngineTest {
protected:
    // A node added to the running scene.
    engine::Node* addNode() {
        engine::Node* n = engine::Node::create();
        scene()->addChild(n);
        return n;
    }
    // A CallFunc that appends `text` to the log.
    engine::CallFunc* log(const std::string& text) {
        return engine::CallFunc::create([this, text] { events.push_back(text); });
    }
    // Steps frames until the node has no action left (at most `limit`); answers the count.
    int framesUntilIdle(engine::Node* n, int limit = 600) {
        int count = 0;
        while (n->getNumberOfRunningActions() > 0 && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }

    std::vector<std::string> events;
};

} // namespace action_test
