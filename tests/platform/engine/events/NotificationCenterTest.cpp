// The notification service: order, objects, removal by target, changes during a post.
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/base/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A screen that counts coins the way the game's screens do: a member taking the object.
class CoinBar : public Ref {
public:
    // The caller owns the reference that comes with `new` and must release it; the fixture does so
    // in TearDown().
    static CoinBar* make(Log* log, const std::string& name) { return new CoinBar(log, name); }
    void onCoins(Ref*) { _log->push_back(_name + ":coins"); }

private:
    CoinBar(Log* log, std::string name) : _log(log), _name(std::move(name)) {}
    // Borrowed from the fixture, so it must outlive the bar. It does, because TearDown() releases
    // the bars before the fixture's members are destroyed.
    Log* _log;
    std::string _name;
};

NotificationCenter* centre() {
    return NotificationCenter::getInstance();
}

// Makes the targets of a case and lets them go (observers first) at its end.
class NotificationCenterTest : public ::testing::Test {
protected:
    // The fixture keeps the reference; cases use the returned pointer without retaining or
    // releasing it.
    CoinBar* bar(const std::string& name) {
        _bars.push_back(CoinBar::make(&log, name));
        return _bars.back();
    }
    void TearDown() override {
        for (CoinBar* b : _bars) {
            // The centre is shared by all cases and outlasts each of them. Observers left behind
            // would react to the posts of a later case through a target that is already gone.
            centre()->removeAllObservers(b);
            b->release();
        }
    }

    Log log;

private:
    std::vector<CoinBar*> _bars;
};

} // namespace

TEST_F(NotificationCenterTest, PostsReachObserversOfTheNameInOrder) {
    CoinBar* a = bar("a");
    CoinBar* b = bar("b");
    centre()->addObserver(a, &CoinBar::onCoins, "MSG_CHANGE_COIN");
    // This form takes any callable, with `b` serving as the target by which the observer is found
    // and removed. The object passed on is null when the post names none.
    centre()->addObserver(
        b, [&](Ref* o) { log.push_back(o ? "b:object" : "b:none"); }, "MSG_CHANGE_COIN");
    centre()->addObserver(
        a, [&](Ref*) { log.push_back("a:energy"); }, "MSG_CHANGE_ENERGY");
    // A repeated registration of the same target, name and object is ignored.
    centre()->addObserver(a, &CoinBar::onCoins, "MSG_CHANGE_COIN");

    centre()->postNotification("MSG_CHANGE_COIN");
    centre()->postNotification("MSG_CHANGE_COIN", b);
    centre()->postNotification("MSG_CHANGE_CATCOIN");
    // Each post goes to "a" and then "b", in the order they were added. Had the repeated
    // registration counted, "a:coins" would appear twice per post. The energy observer stays
    // silent, and the last post finds no observer.
    EXPECT_EQ(log, (Log{"a:coins", "b:none", "a:coins", "b:object"}));
}

TEST_F(NotificationCenterTest, ObserverOfAnObjectHearsOnlyThatObjectOrNone) {
    CoinBar* target = bar("t");
    CoinBar* mine = bar("mine");
    CoinBar* other = bar("other");
    // The last argument binds the observer to one object. A post about another object is held
    // back, while a post without an object still gets through, which gives the two entries
    // expected.
    centre()->addObserver(target, &CoinBar::onCoins, "MSG_USE_ITEM", mine);

    centre()->postNotification("MSG_USE_ITEM", other);
    EXPECT_TRUE(log.empty());
    centre()->postNotification("MSG_USE_ITEM", mine);
    centre()->postNotification("MSG_USE_ITEM");
    EXPECT_EQ(log, (Log{"t:coins", "t:coins"}));
}

TEST_F(NotificationCenterTest, RemovalByTargetAndByName) {
    CoinBar* a = bar("a");
    CoinBar* b = bar("b");
    centre()->addObserver(a, &CoinBar::onCoins, "MSG_CHANGE_COIN");
    centre()->addObserver(a, &CoinBar::onCoins, "MSG_CHANGE_TOOL");
    centre()->addObserver(b, &CoinBar::onCoins, "MSG_CHANGE_COIN");

    // Drops one name of one target: "a" still hears MSG_CHANGE_TOOL, and "b" still hears
    // MSG_CHANGE_COIN.
    centre()->removeObserver(a, "MSG_CHANGE_COIN");
    centre()->postNotification("MSG_CHANGE_COIN");
    centre()->postNotification("MSG_CHANGE_TOOL");
    EXPECT_EQ(log, (Log{"b:coins", "a:coins"}));

    log.clear();
    // The result is the number of observers removed. One of the two was already gone, so it is 1,
    // and a second call finds nothing and gives 0.
    EXPECT_EQ(centre()->removeAllObservers(a), 1);
    EXPECT_EQ(centre()->removeAllObservers(a), 0);
    centre()->postNotification("MSG_CHANGE_TOOL");
    centre()->postNotification("MSG_CHANGE_COIN");
    EXPECT_EQ(log, (Log{"b:coins"}));
}

TEST_F(NotificationCenterTest, ObserversChangedFromInsideAPost) {
    CoinBar* first = bar("first");
    CoinBar* second = bar("second");
    CoinBar* late = bar("late");
    centre()->addObserver(
        first,
        [&](Ref*) {
            log.push_back("first");
            // A screen closing itself, and the one after it, and opening another.
            centre()->removeAllObservers(first);
            centre()->removeAllObservers(second);
            centre()->addObserver(late, &CoinBar::onCoins, "MSG_CHANGE_ENERGY");
        },
        "MSG_CHANGE_ENERGY");
    centre()->addObserver(second, &CoinBar::onCoins, "MSG_CHANGE_ENERGY");

    centre()->postNotification("MSG_CHANGE_ENERGY");
    // "second" was due later in this same post but is skipped because it has been removed. "late"
    // was added too late to be part of it.
    EXPECT_EQ(log, (Log{"first"}));
    centre()->postNotification("MSG_CHANGE_ENERGY");
    // The log was not cleared in between, so "first" is left from the earlier post and the second
    // post contributes only "late:coins".
    EXPECT_EQ(log, (Log{"first", "late:coins"}));
}
