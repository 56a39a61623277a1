// The frame's phase order, the two timing rules, scene replacement and the autorelease pool.
#include "platform/engine/actions/Action.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/director/Scheduler.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Collects what happens during frames as strings in one global log, which the tests compare with
// the exact order they expect. Actions write to it from update, probes when they enter, exit and
// are destroyed, and the tests' own lambdas add the rest. A test hangs nodes under scene(), sets
// up work on them and then steps with frames(n), because actions, timers, scene replacement and
// the release of pooled objects all wait for a frame. The log is cleared between steps so that
// each comparison covers only the frames just run.
std::vector<std::string> g_log;

// An action that logs each update with its fraction.
class LogAction : public ActionInterval {
public:
    // The reference from new is handed to the pool by autorelease, so the action lasts past the
    // frame only if something such as runAction holds it.
    static LogAction* create(float d, std::string name) {
        auto* a = new LogAction();
        a->initWithDuration(d);
        a->_name = std::move(name);
        a->autorelease();
        return a;
    }
    // Cutting to four characters truncates and does not round: 1/60 is logged as 0.01, and a
    // finished action as 1.00.
    void update(float f) override { g_log.push_back(_name + ":" + std::to_string(f).substr(0, 4)); }

private:
    std::string _name;
};

class LogInstant : public ActionInstant {
public:
    static LogInstant* create(std::string name) {
        auto* a = new LogInstant();
        a->_name = std::move(name);
        a->autorelease();
        return a;
    }
    void update(float) override { g_log.push_back(_name); }

private:
    std::string _name;
};

// A node that logs its enter and exit.
class Probe : public Layer {
public:
    static Probe* create(std::string name) {
        auto* p = new Probe();
        p->init();
        p->_label = std::move(name);
        p->autorelease();
        return p;
    }
    void onEnter() override {
        g_log.push_back("enter " + _label);
        Layer::onEnter();
    }
    void onExit() override {
        g_log.push_back("exit " + _label);
        Layer::onExit();
    }
    // Logged when the last reference goes, which makes the moment of release visible in the order
    // of the log.
    ~Probe() override { g_log.push_back("free " + _label); }

private:
    std::string _label;
};

class FrameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};

} // namespace

// The expected logs fix the order within a frame: actions, then updates, then timers, then the
// main-thread queue.
TEST_F(FrameTest, PhasesRunInOrderAndNewWorkWaitsForTheNextFrame) {
    Node* n = Node::create();
    scene()->addChild(n);
    Scheduler* sch = Director::getInstance()->getScheduler();
    n->runAction(LogAction::create(1.0f, "action"));
    n->schedule([](float) { g_log.push_back("timer"); }, "t");
    sch->scheduleUpdate(n, 0, false, [n](float) {
        g_log.push_back("update");
        // Started during a frame: neither may run before the next frame.
        if (!n->isScheduled("late")) {
            // The timer phase of this same frame is still to come, so a new timer has to be held
            // back explicitly. In the second frame the update runs before this timer fires, so the
            // key is still scheduled and nothing is started twice.
            n->scheduleOnce([](float) { g_log.push_back("late timer"); }, 0, "late");
            n->runAction(LogInstant::create("late instant"));
        }
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [] { g_log.push_back("queued"); });
    });
    EXPECT_TRUE(g_log.empty()) << "an instant action never runs inside runAction";

    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"action:0.00", "update", "timer", "queued"}));
    g_log.clear();

    frames(1);
    // The late action and the late timer each follow the older one of their kind, and the running
    // action has moved on by one dt, 1/60 of its second.
    EXPECT_EQ(g_log, (std::vector<std::string>{"action:0.01", "late instant", "update", "timer", "late timer",
                                               "queued"}));
}

TEST_F(FrameTest, IntervalActionStartsAtZeroAndEndsWhenItsDurationHasElapsed) {
    Node* n = Node::create();
    scene()->addChild(n);
    // 0.1 s at 1/60 s: update(0) in the first frame, then six frames of dt.
    n->runAction(LogAction::create(6.0f / 60.0f - 0.0001f, "a"));
    frames(1);
    EXPECT_EQ(g_log.back(), "a:0.00");
    // Six frames have now run, but the first only gave update(0), so 5/60 = 0.083 s has elapsed of
    // 0.0999 s.
    frames(5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // Elapsed time reaches 0.1 s, past the duration. The fraction is held to 1 and the action is
    // removed in the same frame. The 0.0001 s taken off the duration keeps float rounding from
    // needing an eighth frame.
    frames(1);
    EXPECT_EQ(g_log.back(), "a:1.00");
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(g_log.size(), 7u);
}

TEST_F(FrameTest, ReplacedSceneExitsBeforeTheNewOneEntersInTheNextFrame) {
    Probe* first = Probe::create("first");
    scene()->addChild(first);
    frames(1); // the pool lets go of the new node
    EXPECT_EQ(g_log, std::vector<std::string>{"enter first"});
    g_log.clear();

    Scene* next = Scene::create();
    // The new scene is not running yet, so adding the probe logs no enter.
    next->addChild(Probe::create("second"));
    Director::getInstance()->replaceScene(next);
    EXPECT_TRUE(g_log.empty()) << "replacement waits for the next frame";
    EXPECT_NE(Director::getInstance()->getRunningScene(), next);

    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    // The old scene held the last reference to its probe, so the free shows that the scene is let
    // go before the new one enters.
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit first", "free first", "enter second"}));
}

TEST_F(FrameTest, TimeScaleScalesDtAndStoppedLoopDoesNothing) {
    Node* n = Node::create();
    scene()->addChild(n);
    float total = 0;
    n->schedule([&](float dt) { total += dt; }, "sum");
    Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    // Sixty frames of 1/60 s at half speed add up to 0.5 s.
    frames(60);
    EXPECT_NEAR(total, 0.5f, 1e-3);

    Director::getInstance()->stopAnimation();
    frames(60);
    EXPECT_NEAR(total, 0.5f, 1e-3);
    Director::getInstance()->startAnimation();
    frames(2);
    EXPECT_GT(total, 0.5f);
}

// A paused director's frames run no action, update or timer (a zero-interval timer and a
// one-shot due at once included), while the main-thread queue goes on.
TEST_F(FrameTest, PausedDirectorRunsOnlyTheMainThreadQueue) {
    Node* n = Node::create();
    scene()->addChild(n);
    Director* director = Director::getInstance();
    Scheduler* sch = director->getScheduler();
    n->runAction(LogAction::create(1.0f, "action"));
    sch->scheduleUpdate(n, 0, false, [](float) { g_log.push_back("update"); });
    n->schedule([](float) { g_log.push_back("every frame"); }, "zero");
    // The interval is shorter than one frame, so this timer would fire in the very first frame if
    // the pause did not hold it.
    n->schedule([](float) { g_log.push_back("interval"); }, 0.01f, "short");
    n->scheduleOnce([](float) { g_log.push_back("once"); }, 0, "once");

    director->pause();
    sch->performFunctionInMainThread([] { g_log.push_back("queued"); });
    frames(30);
    EXPECT_EQ(g_log, std::vector<std::string>{"queued"});

    // Resumed: everything runs again from where it stood.
    g_log.clear();
    director->resume();
    frames(1);
    // The action begins at 0.00, and the short timer fires once, not many times: the 30 paused
    // frames added no time to either.
    EXPECT_EQ(g_log, (std::vector<std::string>{"action:0.00", "update", "every frame", "interval", "once"}));
}

// Each frame walks the running scene's visible nodes and makes their world transforms,
// anew where a node or an ancestor changed.
TEST_F(FrameTest, TheFrameVisitsVisibleNodesAndKeepsTheirWorldTransforms) {
    // Compares within a tolerance because the two transforms may be computed along different
    // paths. The translation gets a wider one, as its values are larger.
    auto same = [](const AffineTransform& x, const AffineTransform& y) {
        return std::fabs(x.a - y.a) < 1e-4f && std::fabs(x.b - y.b) < 1e-4f && std::fabs(x.c - y.c) < 1e-4f &&
               std::fabs(x.d - y.d) < 1e-4f && std::fabs(x.tx - y.tx) < 1e-3f && std::fabs(x.ty - y.ty) < 1e-3f;
    };
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* hidden = Node::create();
    Node* underHidden = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setPosition(10, 5);
    child->setRotation(30);
    parent->addChild(child);
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    scene()->addChild(parent);
    scene()->addChild(hidden);
    frames(1);
    // Five nodes exist, but an invisible node is skipped along with everything below it.
    EXPECT_EQ(Director::getInstance()->getVisitedNodeCount(), 3u) << "the scene, the parent and its child";
    EXPECT_TRUE(same(child->getVisitTransform(), child->getNodeToWorldTransform()));

    // A change above reaches the child's transform in the next visit.
    parent->setPosition(-40, 7);
    parent->setRotation(45);
    frames(1);
    EXPECT_TRUE(same(child->getVisitTransform(), child->getNodeToWorldTransform()));
    EXPECT_NEAR(child->getVisitTransform().apply(Vec2::ZERO).x, child->convertToWorldSpace(Vec2::ZERO).x, 1e-3);

    // So does a move to another parent, and showing a hidden subtree.
    child->retain();
    child->removeFromParent();
    underHidden->addChild(child);
    child->release();
    hidden->setVisible(true);
    hidden->setPosition(300, 300);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getVisitedNodeCount(), 5u);
    EXPECT_TRUE(same(child->getVisitTransform(), child->getNodeToWorldTransform()));
    EXPECT_TRUE(same(underHidden->getVisitTransform(), underHidden->getNodeToWorldTransform()));

    // A subtree shown again after its parent moved while it was hidden.
    hidden->setVisible(false);
    frames(1);
    // The next frame does not reach the hidden subtree, so the change to its ancestor must still
    // be known when it is shown again. Otherwise the child would keep a transform from before the
    // move.
    scene()->setPosition(11, 13);
    frames(1);
    hidden->setVisible(true);
    frames(1);
    EXPECT_TRUE(same(child->getVisitTransform(), child->getNodeToWorldTransform()));
}

TEST_F(FrameTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    Probe* loose = Probe::create("loose");
    Probe* kept = Probe::create("kept");
    scene()->addChild(kept);
    // autorelease postpones a release and adds no reference, so the count is still the one from
    // new.
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter kept", "free loose"}));
    // The scene's reference is left after the pool has dropped its own.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(FrameTest, EndTearsDownTheScene) {
    scene()->addChild(Probe::create("p"));
    // Drops the enter entry, which is logged at once because the scene is already running.
    g_log.clear();
    Director::getInstance()->end();
    // end() only asks for the teardown; the next frame carries it out.
    EXPECT_FALSE(Director::getInstance()->isEnded());
    frames(1);
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit p", "free p"}));
}
