// Tree order, transforms and ownership of nodes.
#include "platform/engine/actions/Action.h"
#include "platform/engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>
#include "tests/support/EngineTest.h"

using namespace engine;

using NodeTest = testing_support::EngineTest;

namespace {
class Removing : public ActionInstant {
public:
    static Removing* create(bool* survived) {
        auto* a = new Removing();
        a->_survived = survived;
        a->autorelease();
        return a;
    }
    void update(float) override {
        Node* t = _target;
        t->removeFromParent();
        // Still alive here: the action manager holds the target during the step.
        *_survived = t->getReferenceCount() >= 1 && t->getParent() == nullptr;
    }

private:
    bool* _survived = nullptr;
};
} // namespace

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
    Node* p = Node::create();
    Node *a = Node::create(), *b = Node::create(), *c = Node::create();
    p->addChild(a, 1, 1);
    p->addChild(b, 0, 2);
    p->addChild(c, 1, 3);
    ASSERT_EQ(p->getChildren().size(), 3u);
    EXPECT_EQ(p->getChildren()[0], b);
    EXPECT_EQ(p->getChildren()[1], a);
    EXPECT_EQ(p->getChildren()[2], c);
    b->setLocalZOrder(5);
    EXPECT_EQ(p->getChildren()[2], b);
    EXPECT_EQ(p->getChildByTag(3), c);
}

TEST_F(NodeTest, TransformsAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(50, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);
    scene()->addChild(parent);

    Vec2 w = child->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_FLOAT_EQ(w.x, 120);
    EXPECT_FLOAT_EQ(w.y, 220);
    Rect bb = child->getBoundingBox();
    EXPECT_FLOAT_EQ(bb.origin.x, -15);
    EXPECT_FLOAT_EQ(bb.size.width, 50);
    Vec2 local = child->convertToNodeSpace(Vec2(120, 220));
    EXPECT_NEAR(local.x, 25, 1e-4);
    EXPECT_NEAR(local.y, 10, 1e-4);

    // Rotation is clockwise: +90 degrees turns the local x axis to point down.
    child->setRotation(90);
    child->setAnchorPoint(Vec2::ZERO);
    Vec2 tip = child->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(tip.x, 120, 1e-3);
    EXPECT_NEAR(tip.y, 200, 1e-3);
}

TEST_F(NodeTest, CascadingOpacityAndVisibilityInTree) {
    Node* p = Node::create();
    Node* c = Node::create();
    p->addChild(c);
    p->setCascadeOpacityEnabled(true);
    p->setOpacity(128);
    c->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    p->setVisible(false);
    EXPECT_FALSE(c->isVisibleInTree());
}

TEST_F(NodeTest, NodeRemovedInItsOwnCallbackLivesUntilItReturns) {
    Node* n = Node::create();
    scene()->addChild(n);
    bool survived = false;
    n->runAction(Removing::create(&survived));
    frames(2);
    EXPECT_TRUE(survived);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);

    // The same for a timer removing its own node.
    Node* m = Node::create();
    scene()->addChild(m);
    bool alive = false;
    m->scheduleOnce(
        [&](float) {
            m->removeFromParent();
            alive = m->getReferenceCount() >= 1;
            m->setTag(7); // touching it must be safe
        },
        0, "bye");
    frames(2);
    EXPECT_TRUE(alive);
}

TEST_F(NodeTest, ExitCallbackRunsOnRemovalAndMayRemoveSiblings) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene()->addChild(a);
    scene()->addChild(b);
    int calls = 0;
    a->setOnExitCallback([&] {
        ++calls;
        b->removeFromParent();
    });
    a->removeFromParent();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(NodeTest, DumpShowsTheTree) {
    Node* n = Node::create();
    n->setName("hud");
    n->setTag(4);
    n->setPosition(3, 4);
    scene()->addChild(n);
    std::string dump = Director::getInstance()->dumpScene();
    EXPECT_NE(dump.find("Scene"), std::string::npos);
    EXPECT_NE(dump.find("  Node name=\"hud\" tag=4 pos=(3,4)"), std::string::npos) << dump;
}

namespace {
// A node whose cleanup runs a callback, as a subclass overriding cleanup() would.
class CleanupHook : public Node {
public:
    static CleanupHook* create(std::function<void()> onCleanup) {
        auto* n = new CleanupHook();
        n->_onCleanup = std::move(onCleanup);
        n->autorelease();
        return n;
    }
    void cleanup() override {
        if (_onCleanup) _onCleanup();
        Node::cleanup();
    }
    int entered = 0;
    void onEnter() override {
        ++entered;
        Node::onEnter();
    }

private:
    std::function<void()> _onCleanup;
};
} // namespace

// A walk over a parent's children (enter, exit, cleanup) in which the first child's callback
// removes the second, which only the parent held: the second must be neither touched after
// it is freed (the sanitizers see that) nor called as if it were still a child. In the
// "moved" cases the second goes under another running parent instead, and must enter once.
TEST_F(NodeTest, ACallbackThatRemovesALaterSiblingStopsTheWalkReachingIt) {
    enum class When { Enter, LeavingStage, Cleanup };
    struct Case {
        const char* label;
        When when;
        bool moveInstead;
    };
    const Case cases[] = {{"enter", When::Enter, false},          {"enter, moved", When::Enter, true},
                          {"leaving the stage", When::LeavingStage, false},
                          {"cleanup", When::Cleanup, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Node* parent = Node::create();
        Node* other = Node::create();
        scene()->addChild(other);
        CleanupHook* second = CleanupHook::create(nullptr);
        auto removeSecond = [&] {
            if (c.moveInstead) {
                second->retain();
                second->removeFromParent();
                other->addChild(second);
                second->release();
            } else {
                second->removeFromParent();
            }
        };
        CleanupHook* first = CleanupHook::create(c.when == When::Cleanup ? std::function<void()>(removeSecond)
                                                                          : nullptr);
        if (c.when == When::Enter) first->setOnEnterCallback(removeSecond);
        if (c.when == When::LeavingStage) first->setOnExitCallback(removeSecond);
        parent->addChild(first);
        parent->addChild(second);
        parent->retain();
        AutoreleasePool::getInstance()->clear(); // the second is now held by its parent alone

        scene()->addChild(parent);
        parent->release();
        if (c.moveInstead) {
            EXPECT_EQ(second->getParent(), other);
            EXPECT_EQ(second->entered, 1);
            EXPECT_TRUE(second->isRunning());
        }
        parent->removeFromParent(); // exit, then cleanup
        EXPECT_EQ(scene()->getChildrenCount(), 1u);
        other->removeFromParent();
    }
}

// Removing all children: each leaves once, in order, even when one's exit removes another
// that is leaving too; a child added meanwhile stays.
TEST_F(NodeTest, RemovingAllChildrenWhileTheirCallbacksEditTheList) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    std::vector<std::string> exits;
    Node* added = Node::create();
    Node* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = Node::create();
        parent->addChild(kids[i]);
        kids[i]->setOnExitCallback([&, i] {
            exits.push_back("kid" + std::to_string(i));
            if (i == 0) {
                kids[2]->removeFromParent();
                parent->addChild(added);
            }
        });
    }
    added->retain();
    AutoreleasePool::getInstance()->clear(); // the kids are held by the parent alone
    parent->removeAllChildren();
    EXPECT_EQ(exits, (std::vector<std::string>{"kid0", "kid1", "kid2"}));
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren()[0], added);
    EXPECT_TRUE(added->isRunning());
    added->release();
}
