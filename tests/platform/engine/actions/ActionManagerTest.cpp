// The action manager's rules when actions come and go during a frame: what a step removes
// never steps again (and is not freed under the step), what it adds waits for the next
// frame, pausing takes effect at once, and targets step in the order they arrived.
#include "tests/platform/engine/actions/ActionTestSupport.h"

#include "platform/engine/actions/ActionManager.h"

#include <functional>

using namespace engine;
using action_test::ActionTest;

namespace {

std::vector<std::string> g_steps;

// A long action that logs each step by name and runs a hook once, in its first step.
class Logged : public ActionInterval {
public:
    static Logged* create(std::string name, std::function<void()> hook = nullptr) {
        auto* a = new Logged();
        a->initWithDuration(100);
        a->_name = std::move(name);
        a->_hook = std::move(hook);
        a->autorelease();
        return a;
    }
    void step(float dt) override {
        g_steps.push_back(_name);
        if (auto hook = std::move(_hook)) {
            _hook = nullptr;
            hook();
        }
        ActionInterval::step(dt);
    }

private:
    std::string _name;
    std::function<void()> _hook;
};

class ActionManagerTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        g_steps.clear();
    }
    ActionManager* manager() const { return Director::getInstance()->getActionManager(); }
};

} // namespace

// Two targets, a then b, with two actions each; the first step of a1 does one thing.
// The actions are held only by the manager, so one removed too early would be freed under
// the frame's steps (the sanitizers see that).
TEST_F(ActionManagerTest, WhatAStepRemovesNeverStepsAgainAndWhatItAddsWaits) {
    struct Case {
        const char* label;
        std::function<void(Node* a, Node* b, Action* a2, Action* b1)> firstStep;
        std::vector<std::string> frame1, frame2;
    };
    const Case cases[] = {
        {"nothing", [](Node*, Node*, Action*, Action*) {}, {"a1", "a2", "b1", "b2"}, {"a1", "a2", "b1", "b2"}},
        {"removes a later action of its target", [](Node* a, Node*, Action* a2, Action*) { a->stopAction(a2); },
         {"a1", "b1", "b2"}, {"a1", "b1", "b2"}},
        {"removes an action of a later target", [](Node*, Node* b, Action*, Action* b1) { b->stopAction(b1); },
         {"a1", "a2", "b2"}, {"a1", "a2", "b2"}},
        {"removes every action of its target, itself included", [](Node* a, Node*, Action*, Action*) { a->stopAllActions(); },
         {"a1", "b1", "b2"}, {"b1", "b2"}},
        {"removes a later target's actions by tag", [](Node*, Node* b, Action*, Action*) { b->stopAllActionsByTag(7); },
         {"a1", "a2"}, {"a1", "a2"}},
        {"adds an action to its own and a later target",
         [](Node* a, Node* b, Action*, Action*) {
             a->runAction(Logged::create("a3"));
             b->runAction(Logged::create("b3"));
         },
         {"a1", "a2", "b1", "b2"}, {"a1", "a2", "a3", "b1", "b2", "b3"}},
        {"pauses a later target", [](Node*, Node* b, Action*, Action*) { b->pause(); }, {"a1", "a2"}, {"a1", "a2"}},
        {"pauses its own target", [](Node* a, Node*, Action*, Action*) { a->pause(); }, {"a1", "b1", "b2"},
         {"b1", "b2"}},
        {"removes the later target from the tree, which frees it after the steps",
         [](Node*, Node* b, Action*, Action*) { b->removeFromParent(); }, {"a1", "a2"}, {"a1", "a2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Node* a = addNode();
        bool bFreed = false;
        Node* b = action_test::Probe::create(&bFreed);
        scene()->addChild(b);
        Action* a2 = Logged::create("a2");
        Action* b1 = Logged::create("b1");
        b1->setTag(7);
        Action* b2 = Logged::create("b2");
        b2->setTag(7);
        a->runAction(Logged::create("a1", [&] { c.firstStep(a, b, a2, b1); }));
        a->runAction(a2);
        b->runAction(b1);
        b->runAction(b2);
        AutoreleasePool::getInstance()->clear(); // the nodes and actions now live in the tree and the manager
        g_steps.clear();
        frames(1);
        EXPECT_EQ(g_steps, c.frame1);
        g_steps.clear();
        frames(1);
        EXPECT_EQ(g_steps, c.frame2);
        EXPECT_EQ(manager()->getNumberOfRunningActions(),
                  a->getNumberOfRunningActions() + (bFreed ? 0 : b->getNumberOfRunningActions()));
        scene()->removeAllChildren();
        EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionManagerTest, TargetsStepInTheOrderTheyGotTheirFirstAction) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    c->runAction(Logged::create("c1"));
    a->runAction(Logged::create("a1"));
    c->runAction(Logged::create("c2"));
    b->runAction(Logged::create("b1"));
    frames(1);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"c1", "c2", "a1", "b1"}));

    // A target whose actions all ended comes back at the end.
    c->stopAllActions();
    c->runAction(Logged::create("c3"));
    g_steps.clear();
    frames(1);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a1", "b1", "c3"}));
}

TEST_F(ActionManagerTest, CountsTagsAndPausedStatePerTarget) {
    Node* a = addNode();
    Node* offStage = Node::create();
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    Action* tagged = Logged::create("t");
    tagged->setTag(3);
    a->runAction(Logged::create("x"));
    a->runAction(tagged);
    offStage->runAction(Logged::create("y"));
    EXPECT_EQ(a->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(a->getActionByTag(3), tagged);
    EXPECT_EQ(a->getActionByTag(4), nullptr);
    EXPECT_FALSE(manager()->isTargetPaused(a));
    EXPECT_TRUE(manager()->isTargetPaused(offStage)) << "a node off the stage runs its actions paused";
    frames(1);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"x", "t"}));

    a->stopActionByTag(3);
    EXPECT_EQ(a->getActionByTag(3), nullptr);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 2u);
    offStage->stopAllActions();
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(manager()->isTargetPaused(offStage)) << "a target without actions keeps no state";
}

// Thousands of targets coming and going: every count stays right after the sweeps.
TEST_F(ActionManagerTest, ManyTargetsComeAndGo) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 3000; ++i) nodes.push_back(addNode());
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < nodes.size(); ++i)
            if ((i + round) % 3 != 0) nodes[i]->runAction(MoveBy::create(action_test::framesOf(1 + round % 2), Vec2(1, 0)));
        frames(1);
        for (size_t i = 0; i < nodes.size(); i += 2) nodes[i]->stopAllActions();
        size_t expected = 0;
        for (Node* n : nodes) expected += n->getNumberOfRunningActions();
        EXPECT_EQ(manager()->getNumberOfRunningActions(), expected);
        frames(3);
        EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    }
}
