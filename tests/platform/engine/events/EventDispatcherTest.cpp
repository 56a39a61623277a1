// Delivery order, claiming and swallowing of touches; keys; custom events.
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/events/Touch.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Each case builds a small scene, sends injected input through the real dispatcher and compares
// the exact sequence of callback names. The helpers work together: box() makes a node, record()
// and recorder() give it a listener that writes to `log`, and take() hands the log over and
// empties it, so an expectation covers just what came since the last take().
class EventDispatcherTest : public testing_support::EngineTest {
protected:
    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }

    // A node over `rect` of its parent.
    static Node* box(Node* parent, const std::string& name, const Rect& rect, int z = 0) {
        // The origin of `rect` is in the parent's space. The returned pointer is borrowed: once
        // the pool has let go, the parent's reference is what keeps the node alive, so a case that
        // takes the node off its parent and still needs it must retain it first.
        Node* n = Node::create();
        n->setName(name);
        n->setPosition(rect.origin);
        n->setContentSize(rect.size);
        parent->addChild(n, z);
        return n;
    }

    // A scene-graph listener on `node` that claims touches inside it and logs every call.
    EventListenerTouchOneByOne* record(Node* node, bool swallow) {
        // The touch is taken into the node's own space, so nesting and position are accounted for.
        // For a button at (100, 100) of size 200x80, a tap at (150, 120) becomes (50, 20) and is
        // claimed. The edges count as inside.
        auto* l = recorder(node->getName(), swallow, [node](Touch* t) {
            Vec2 p = node->convertToNodeSpace(t->getLocation());
            Size s = node->getContentSize();
            return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
        });
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Builds a listener without registering it, so the caller chooses scene-graph or fixed
    // priority and may replace single callbacks beforehand. By default it claims whatever touch it
    // is offered.
    EventListenerTouchOneByOne* recorder(
        const std::string& name, bool swallow,
        std::function<bool(Touch*)> claims = [](Touch*) { return true; }) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // `name` and `claims` are captured by value because the callbacks run long after
        // recorder() has returned.
        l->onTouchBegan = [this, name, claims](Touch* t, Event*) {
            // Logged before the claim is decided, so a listener that declines still leaves a lone
            // ":began". The expected logs rely on this to show who was asked.
            log.push_back(name + ":began");
            return claims(t);
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }

    Log take() {
        Log out;
        // Swapping with a fresh vector empties `log` in the same step as handing it over.
        out.swap(log);
        return out;
    }

    Log log;
};

// Boxes of kFull lie exactly over each other and contain kCentre, so for them draw order and
// listener state decide the outcome, not position.
const Rect kFull(0, 0, 640, 1136);
const Vec2 kCentre(320, 568);

} // namespace

// --- Touch order and swallowing ---------------------------------------------------------

TEST_F(EventDispatcherTest, PopupOverScreenSwallowsEveryTouch) {
    // Added first but drawn on top: siblings are ordered by z before arrival.
    Node* popup = box(scene(), "popup", kFull, 10);
    record(popup, true);
    Node* screen = box(scene(), "screen", kFull);
    record(screen, true);
    Node* button = box(screen, "button", Rect(100, 100, 200, 80));
    record(button, true);

    tap(Vec2(150, 120));
    // Three steps give one began, three moves and one end. Together with the two entries of the
    // tap before, that makes the seven expected, none of them from the screen or the button below.
    TouchInjector::swipe(Vec2(150, 120), Vec2(500, 900), 3);
    EXPECT_EQ(take(), (Log{"popup:began", "popup:ended", "popup:began", "popup:moved", "popup:moved",
                           "popup:moved", "popup:ended"}));

    // Removing the popup also ends its listener. The same point now reaches the button first, as a
    // child drawn after its parent, and its claim keeps the touch from the screen.
    popup->removeFromParent();
    tap(Vec2(150, 120));
    EXPECT_EQ(take(), (Log{"button:began", "button:ended"}));
    // In the button's space this point is (400, 800), outside 200x80, so the button is asked and
    // declines. Its swallow flag has no effect without a claim, and the touch goes on to the
    // screen.
    tap(Vec2(500, 900));
    EXPECT_EQ(take(), (Log{"button:began", "screen:began", "screen:ended"}));
}

// One parent and child arrangement with the log expected from a single tap inside both. `what` is
// there to name the case in a failure message.
struct ChildCase {
    const char* what;
    int childZ;
    bool childSwallows;
    Log expected;
};

TEST_F(EventDispatcherTest, ChildOverParentFollowsDrawOrder) {
    const ChildCase cases[] = {
        {"child drawn after, swallowing", 0, true, {"child:began", "child:ended"}},
        {"child drawn after, passing on",
         0,
         false,
         {"child:began", "parent:began", "child:ended", "parent:ended"}},
        {"child of negative z drawn first: parent hears first",
         -1,
         false,
         {"parent:began", "child:began", "parent:ended", "child:ended"}},
    };
    for (const ChildCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = box(scene(), "parent", kFull);
        // The parent never swallows, so in each case the child's z and its swallow flag alone
        // decide who hears the touch and in which order.
        record(parent, false);
        Node* child = box(parent, "child", Rect(0, 0, 640, 568), c.childZ);
        record(child, c.childSwallows);
        tap(Vec2(100, 100));
        EXPECT_EQ(take(), c.expected);
        // Takes both nodes and their listeners away. Otherwise the pair of this case would also
        // hear the tap of the next one and add to its log.
        parent->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, BeganFalsePassesTheTouchOnAndOnlyClaimersHearTheRest) {
    Node* below = box(scene(), "below", kFull);
    record(below, true);
    Node* above = box(scene(), "above", kFull);
    // Swallowing is switched on while every touch is refused, which shows that the flag works only
    // together with a claim.
    EventListenerTouchOneByOne* declining = recorder("above", true, [](Touch*) { return false; });
    dispatcher()->addEventListenerWithSceneGraphPriority(declining, above);

    // At equal z the later sibling is drawn on top, so "above" is asked first. It declines,
    // "below" claims, and from then on the moves and the cancel go to "below" alone.
    TouchInjector::touchBegan(kCentre);
    TouchInjector::touchMoved(Vec2(330, 560));
    // A claimed touch follows its claimer outside the claimer's area.
    TouchInjector::touchMoved(Vec2(-50, -50));
    TouchInjector::touchCancelled(Vec2(-50, -50));
    EXPECT_EQ(take(), (Log{"above:began", "below:began", "below:moved", "below:moved", "below:cancelled"}));

    // A touch nobody claims ends nowhere.
    Node* small = box(scene(), "small", Rect(0, 0, 10, 10), 5);
    // With z 5 "small" is asked first, but its 10x10 box does not contain the centre. "above"
    // declines as well, and with "below" removed there is no claimer left to be told of the end.
    record(small, true);
    below->removeFromParent();
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"small:began", "above:began"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesAroundTheSceneGraph) {
    Node* node = box(scene(), "node", kFull);
    record(node, false);
    // Registered in mixed order on purpose, so that the result must come from sorting. Lower
    // numbers are served first, scene-graph listeners sit where zero would be, and equal numbers
    // keep their order of registration, as "fixed1" and "fixed1b" show.
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed1", false), 1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-1", false), -1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-125", false), -125);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed1b", false), 1);

    tap(kCentre);
    EXPECT_EQ(take(),
              (Log{"fixed-125:began", "fixed-1:began", "node:began", "fixed1:began", "fixed1b:began",
                   "fixed-125:ended", "fixed-1:ended", "node:ended", "fixed1:ended", "fixed1b:ended"}));

    // A swallowing fixed listener below zero keeps the touch from the whole scene.
    auto* guard = recorder("guard", true);
    // -200 sorts ahead of -125, so the guard is asked before all the others. Its claim swallows
    // the touch, which silences the other fixed listeners as well as the node.
    dispatcher()->addEventListenerWithFixedPriority(guard, -200);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"guard:began", "guard:ended"}));
    EXPECT_EQ(guard->getFixedPriority(), -200);
    EXPECT_EQ(guard->getAssociatedNode(), nullptr);
}

TEST_F(EventDispatcherTest, HiddenAndOffStageTargetsAreSkipped) {
    Node* below = box(scene(), "below", kFull);
    // Does not swallow and lies at the bottom. The four targets that follow do swallow, so if one
    // of them were still served, its name would appear and "below" would be missing.
    record(below, false);
    Node* hidden = box(scene(), "hidden", kFull);
    record(hidden, true);
    hidden->setVisible(false);
    Node* hiddenParent = box(scene(), "hiddenParent", kFull);
    Node* inHiddenParent = box(hiddenParent, "inHiddenParent", kFull);
    record(inHiddenParent, true);
    // The child itself stays visible. It is skipped because one of its ancestors is hidden.
    hiddenParent->setVisible(false);
    Node* detached = Node::create();
    detached->setName("detached");
    detached->setContentSize(kFull.size);
    // This node never gets a parent, so the test must hold a reference itself and give it back at
    // the end.
    detached->retain();
    record(detached, true);
    Node* removed = box(scene(), "removed", kFull);
    // Must come before the removal, which drops the parent's reference.
    removed->retain();
    record(removed, true);
    // Passing false takes the node off the stage without cleaning it up, so its listener stays
    // registered and merely falls silent.
    removed->removeFromParentAndCleanup(false);

    tap(kCentre);
    EXPECT_EQ(take(), (Log{"below:began", "below:ended"}));

    // Coming back on the stage is enough to wake the listener; it is not registered again. At z 20
    // it lies over "below" and swallows the tap.
    scene()->addChild(removed, 20);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"removed:began", "removed:ended"}));
    removed->release();
    detached->release();
}

TEST_F(EventDispatcherTest, DisabledPausedOrSwitchedOffDeliverNothing) {
    Node* below = box(scene(), "below", kFull);
    record(below, true);
    Node* above = box(scene(), "above", kFull);
    EventListenerTouchOneByOne* l = record(above, true);
    // A disabled listener is passed over as if it were absent, so its swallow flag does not hold
    // the touch back from "below". It keeps its registration and works again once enabled.
    l->setEnabled(false);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"below:began", "below:ended"}));

    // Pausing a subtree silences its listeners while it stays on the stage.
    l->setEnabled(true);
    Node* inner = box(above, "inner", kFull);
    record(inner, false);
    // The second argument extends the pause to the children. Without it "inner" would still log
    // the tap, since it has a listener of its own.
    dispatcher()->pauseEventListenersForTarget(above, true);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"below:began", "below:ended"}));
    dispatcher()->resumeEventListenersForTarget(above, true);
    tap(kCentre);
    // "inner" is heard first as the child drawn last, and passes the touch on. "above" then
    // swallows it, which is why "below" is missing here.
    EXPECT_EQ(take(), (Log{"inner:began", "above:began", "inner:ended", "above:ended"}));

    dispatcher()->setEnabled(false);
    tap(kCentre);
    EXPECT_TRUE(take().empty());
    // The dispatcher belongs to the Director and not to this fixture, so the switch is put back.
    dispatcher()->setEnabled(true);
}

// --- Changes from inside callbacks -------------------------------------------------------

TEST_F(EventDispatcherTest, ListenersRemovedOrAddedInACallback) {
    Node* bottom = box(scene(), "bottom", kFull);
    EventListenerTouchOneByOne* bottomListener = record(bottom, false);
    Node* top = box(scene(), "top", kFull);
    auto* topListener = recorder("top", false);
    EventListenerTouchOneByOne* added = nullptr;
    // Captures by reference, which works because the locals it uses live until the end of the
    // test, after the last tap.
    topListener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top:began");
        // `added` also serves as a marker that the change has been made, so later taps do not add
        // a further listener.
        if (!added) {
            dispatcher()->removeEventListener(bottomListener);
            added = recorder("added", false);
            // Priority 1 comes after the scene graph, so this listener's turn would still lie
            // ahead in the current touch. It is nevertheless left out until the next one.
            dispatcher()->addEventListenerWithFixedPriority(added, 1);
        }
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(topListener, top);

    // The removed listener hears nothing more, the added one nothing of the current touch.
    tap(kCentre);
    // "bottom" was still waiting for its turn when it was removed, and it is skipped. The claim of
    // "top" stands, so "top" still gets its end.
    EXPECT_EQ(take(), (Log{"top:began", "top:ended"}));
    EXPECT_FALSE(bottomListener->isRegistered());
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"top:began", "added:began", "top:ended", "added:ended"}));

    // A listener removing itself when its touch ends.
    topListener->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("top:ended");
        dispatcher()->removeEventListener(topListener);
    };
    // In the first tap "top" removes itself during its end, and "added", next in line, still gets
    // its own. The second tap reaches "added" alone.
    tap(kCentre);
    tap(kCentre);
    EXPECT_EQ(take(),
              (Log{"top:began", "added:began", "top:ended", "added:ended", "added:began", "added:ended"}));
}

TEST_F(EventDispatcherTest, NodeRemovedInItsOwnTouchCallbackLivesUntilItReturns) {
    Node* screen = box(scene(), "screen", kFull);
    record(screen, true);
    Node* popup = box(scene(), "popup", kFull, 5);
    auto* l = recorder("popup", true);
    // The node's removal lets go of the listener, so the test needs its own reference to ask
    // isRegistered() afterwards.
    l->retain();
    std::string nameAfterRemoval;
    l->onTouchBegan = [&](Touch*, Event* e) {
        log.push_back("popup:began");
        EXPECT_EQ(e->getCurrentTarget(), popup);
        // Drops the last reference to the node while its own callback is running. The dispatcher
        // has to keep the node alive until the callback returns, or the getName() below would read
        // freed memory.
        popup->removeFromParent();
        nameAfterRemoval = popup->getName(); // still a live node
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, popup);
    // Without this frame the pool's reference would keep the popup alive, and the case would pass
    // whether or not the dispatcher protects the node.
    frames(1); // the pool lets go: the parent holds the only reference

    tap(kCentre);
    EXPECT_EQ(nameAfterRemoval, "popup");
    // The popup is gone with its listener; its claim still swallowed the touch.
    EXPECT_FALSE(l->isRegistered());
    // There is no ":ended" because the listener went with the node, and nothing from the screen
    // because returning true had already claimed and swallowed the touch.
    EXPECT_EQ(take(), (Log{"popup:began"}));
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"screen:began", "screen:ended"}));
    l->release();
}

TEST_F(EventDispatcherTest, DestroyedNodeTakesItsListenersAlong) {
    Node* parent = box(scene(), "parent", kFull);
    Node* child = box(parent, "child", kFull);
    EventListenerTouchOneByOne* parentListener = record(parent, false);
    EventListenerTouchOneByOne* childListener = record(child, false);
    // The listeners must outlive their nodes to be asked about their registration.
    parentListener->retain();
    childListener->retain();
    frames(1);

    // After the frame above, the scene holds the parent and the parent holds the child, so this
    // one call destroys both. The child's listener has to go too, although the child was not
    // removed by name.
    parent->removeFromParent();
    EXPECT_FALSE(parentListener->isRegistered());
    EXPECT_FALSE(childListener->isRegistered());
    parentListener->release();
    childListener->release();
}

// --- All at once --------------------------------------------------------------------------

TEST_F(EventDispatcherTest, AllAtOnceListenerGetsTheTouchesNobodySwallowed) {
    Node* map = box(scene(), "map", kFull);
    // This kind of listener gets touches as a list and has no claim to make: its callbacks return
    // nothing. The swipes here use one finger, so reading element 0 is enough.
    auto* all = EventListenerTouchAllAtOnce::create();
    std::vector<Vec2> seen;
    all->onTouchesBegan = [&](const std::vector<Touch*>& ts, Event*) {
        log.push_back("map:began");
        seen.push_back(ts.at(0)->getLocation());
    };
    all->onTouchesMoved = [&](const std::vector<Touch*>& ts, Event*) {
        log.push_back("map:moved");
        seen.push_back(ts.at(0)->getLocation());
    };
    // Logs without noting a position, so `seen` holds the began and the moves but not the end.
    all->onTouchesEnded = [&](const std::vector<Touch*>&, Event*) { log.push_back("map:ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, map);
    Node* button = box(map, "button", Rect(0, 0, 100, 100));
    record(button, false);

    // Two steps over 200 units move by 100 each, giving x = 50, 150 and 250. The button claims
    // without swallowing, so in each phase both listeners are called, the button first.
    TouchInjector::swipe(Vec2(50, 50), Vec2(250, 50), 2);
    EXPECT_EQ(take(), (Log{"button:began", "map:began", "button:moved", "map:moved", "button:moved",
                           "map:moved", "button:ended", "map:ended"}));
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(50, 50), Vec2(150, 50), Vec2(250, 50)}));

    Node* popup = box(scene(), "popup", kFull, 3);
    record(popup, true);
    // The popup's swallowing claim covers the whole touch, so the map hears neither the began nor
    // the later phases.
    TouchInjector::swipe(Vec2(50, 50), Vec2(250, 50), 1);
    EXPECT_EQ(take(), (Log{"popup:began", "popup:moved", "popup:ended"}));

    popup->removeFromParent();
    // Hiding the map silences its own listener and also the button inside it, hence the empty log.
    map->setVisible(false);
    tap(Vec2(50, 50));
    EXPECT_TRUE(take().empty());
}

// --- Keys ---------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, BackKeyReachesRunningKeyListeners) {
    // Checked at compile time, so a renumbering of the key codes breaks the build instead of
    // changing what a raw code 6 means.
    static_assert(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK) == 6, "the back key is code 6");
    Layer* screen = Layer::create();
    scene()->addChild(screen);
    std::vector<std::pair<std::string, EventKeyboard::KeyCode>> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](EventKeyboard::KeyCode k, Event* e) {
        keys.emplace_back("pressed", k);
        EXPECT_EQ(e->getCurrentTarget(), screen);
    };
    l->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) { keys.emplace_back("released", k); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, screen);

    pressBack();
    using KC = EventKeyboard::KeyCode;
    // Stops the case here if an entry is missing, since the next two lines index into the vector.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair(std::string("pressed"), KC::KEY_BACK));
    EXPECT_EQ(keys[1], std::make_pair(std::string("released"), KC::KEY_BACK));

    // Keys do not care about visibility, only about being on the stage.
    keys.clear();
    screen->setVisible(false);
    // A release without a press adds exactly one entry, which shows that the hidden layer still
    // hears keys.
    TouchInjector::releaseKey(KC::KEY_MENU);
    EXPECT_EQ(keys.size(), 1u);
    screen->retain();
    // Leaves the listener registered but its node off the stage, so the count must stay at 1 after
    // the next key.
    screen->removeFromParentAndCleanup(false);
    pressBack();
    EXPECT_EQ(keys.size(), 1u);
    screen->release();
}

TEST_F(EventDispatcherTest, KeyListenerOnlyWithReleaseIgnoresThePress) {
    int releases = 0;
    auto* l = EventListenerKeyboard::create();
    // The press callback is left empty. Each pressBack() sends a press and a release, so the
    // dispatcher has to pass over the missing callback twice, and two releases are counted.
    l->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) {
        if (k == EventKeyboard::KeyCode::KEY_BACK) ++releases;
    };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    pressBack();
    pressBack();
    EXPECT_EQ(releases, 2);
}

// --- Custom events --------------------------------------------------------------------------

TEST_F(EventDispatcherTest, CustomEventsByNameCarryTheirUserData) {
    struct Task {
        int id;
    } task{401};
    std::vector<std::string> heard;
    dispatcher()->addCustomEventListener("CUSTOM_EVENT_KEY", [&](EventCustom* e) {
        EXPECT_EQ(e->getEventName(), "CUSTOM_EVENT_KEY");
        // User data travels as an untyped pointer, so sender and listener must agree on the type.
        // `task` may be a local because the listeners run before dispatchCustomEvent() returns.
        heard.push_back("task " + std::to_string(static_cast<Task*>(e->getUserData())->id));
    });
    auto* renderer = EventListenerCustom::create("event_renderer_recreated",
                                                 [&](EventCustom*) { heard.push_back("shader rebuilt"); });
    dispatcher()->addEventListenerWithFixedPriority(renderer, -1);
    dispatcher()->addCustomEventListener("event_renderer_recreated",
                                         [&](EventCustom*) { heard.push_back("late"); });

    dispatcher()->dispatchCustomEvent("CUSTOM_EVENT_KEY", &task);
    dispatcher()->dispatchCustomEvent("event_renderer_recreated");
    // Dispatching a name nobody listens to is allowed and does nothing.
    dispatcher()->dispatchCustomEvent("unheard");
    EXPECT_EQ(heard, (std::vector<std::string>{"task 401", "shader rebuilt", "late"}));

    heard.clear();
    // Removal goes by event name and takes both listeners, the one added as an object with a
    // priority and the one added as a plain callback. Listeners of other names stay.
    dispatcher()->removeCustomEventListeners("event_renderer_recreated");
    dispatcher()->dispatchCustomEvent("event_renderer_recreated");
    dispatcher()->dispatchCustomEvent("CUSTOM_EVENT_KEY", &task);
    EXPECT_EQ(heard, (std::vector<std::string>{"task 401"}));
}

TEST_F(EventDispatcherTest, CustomListenersOnNodesIgnoreVisibilityButNotTheStage) {
    Node* hidden = box(scene(), "hidden", kFull);
    hidden->setVisible(false);
    int calls = 0;
    auto* l = EventListenerCustom::create("MSG", [&](EventCustom*) { ++calls; });
    dispatcher()->addEventListenerWithSceneGraphPriority(l, hidden);
    dispatcher()->dispatchCustomEvent("MSG");
    EXPECT_EQ(calls, 1);

    hidden->retain();
    // Without cleanup the registration survives. The event is not delivered while the node is off
    // the stage, and arrives again after addChild() with no new registration.
    hidden->removeFromParentAndCleanup(false);
    dispatcher()->dispatchCustomEvent("MSG");
    EXPECT_EQ(calls, 1);
    scene()->addChild(hidden);
    dispatcher()->dispatchCustomEvent("MSG");
    EXPECT_EQ(calls, 2);
    hidden->release();
}

TEST_F(EventDispatcherTest, ListenerWithoutItsCallbackIsNotRegistered) {
    auto* touch = EventListenerTouchOneByOne::create();
    // An end callback is not enough: a one-by-one listener needs onTouchBegan, since its answer
    // decides who gets the rest of the touch. The dispatcher refuses the listener and leaves it
    // unregistered.
    touch->onTouchEnded = [](Touch*, Event*) {};
    dispatcher()->addEventListenerWithFixedPriority(touch, 1);
    EXPECT_FALSE(touch->isRegistered());
    EXPECT_EQ(dispatcher()->addCustomEventListener("x", nullptr), nullptr);

    // A registered listener cannot be added a second time.
    auto* once = recorder("once", false);
    dispatcher()->addEventListenerWithFixedPriority(once, 1);
    // The second call is ignored as a whole. The tap is logged once, and the priority stays 1
    // instead of becoming 2.
    dispatcher()->addEventListenerWithFixedPriority(once, 2);
    tap(kCentre);
    EXPECT_EQ(take(), (Log{"once:began", "once:ended"}));
    EXPECT_EQ(once->getFixedPriority(), 1);
}
