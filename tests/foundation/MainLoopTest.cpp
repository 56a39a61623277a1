// The screen base and the message loop: the current screen across scene changes, the
// one-second tick with the energy regeneration and the two countdowns, the queue drained
// one message per frame (also from other threads), the gift popups and the game end.
#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "foundation/MainLooper.h"
#include "foundation/Services.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// One message as the screen received it. The frame number is part of the equality, so a test can
// check when a message arrived as well as its order.
struct Delivered {
    int kind, first;
    unsigned frame;
    bool operator==(const Delivered& o) const {
        return kind == o.kind && first == o.first && frame == o.frame;
    }
};

// A screen that records what the loop hands it: messages with their frame in delivered, and ticks
// summed in secondsSeen.
class TestScreen : public MainLayer {
public:
    static TestScreen* create(int tag = 2) {
        auto* screen = new TestScreen(tag);
        screen->init();
        // The caller gets no reference of its own. A screen that is not put into a scene needs a
        // retain() before the next frame runs, or it is destroyed there.
        screen->autorelease();
        return screen;
    }
    int Tag() override { return _tag; }
    void handleMessage(int kind, int first, int, void*) override {
        delivered.push_back({kind, first, engine::Director::getInstance()->getTotalFrames()});
    }
    void secondChanged(int seconds) override { secondsSeen += seconds; }
    // Exposes the base class's flag for a running energy countdown, which the tests cannot read
    // from outside.
    bool regenerating() const { return m_bEnergyGetter; }

    std::vector<Delivered> delivered;
    int secondsSeen = 0;

private:
    explicit TestScreen(int tag) : _tag(tag) {}
    int _tag;
};

class MainLoopTest : public foundation_test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The hook joins text and flag into one string, so "hello/1" checks both. It captures this
        // fixture, so it must not outlive the test.
        Services::get().showToast = [this](engine::Scene*, const std::string& text, int longFlag) {
            toasts.push_back(text + "/" + std::to_string(longFlag));
        };
        // Installed after the base set-up, so the loop starts on the fresh profile of this test.
        looper = instanllAppMainLoop();
    }
    void TearDown() override {
        // Reset before the base tear-down, because the hooks capture the fixture and locals of the
        // test body; a call made during the tear-down would otherwise reach objects that are gone.
        Services::get() = Services();
        ProfileFixture::TearDown();
    }
    // A screen made the running scene's root and entered.
    TestScreen* enterScreen(int tag = 2) {
        TestScreen* screen = TestScreen::create(tag);
        engine::Director::getInstance()->replaceScene(MainLayer::createScene(screen));
        // The director switches scenes on the next frame, so without this frame the screen would
        // not have entered yet and would not count seconds.
        frames(1);
        return screen;
    }
    static void send(int kind, int first) {
        // The message is allocated here and handed over to the looper; the sender must not use or
        // delete it afterwards. Other threads call this too.
        MainLooper::sharedLooper()->sendMessage(new MainLooper::_Message{kind, nullptr, first, 0});
    }

    MainLooper* looper = nullptr;
    std::vector<std::string> toasts;
};

// Invariant under test: a full countdown of N seconds yields one energy at tick N + 1.
// One process per case, so the ticks keep their phase from the loop's creation.
class EnergyRegeneration : public MainLoopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EnergyRegeneration, OneEnergyEveryPeriodPlusOneTicks) {
    const bool vip = GetParam();
    const unsigned period = vip ? 300 : 600;
    CUserInfo* info = CUserInfo::sharedUserInfo();
    info->vipAchive = vip;
    // One below the full 30, so a single regenerated energy also shows that the countdown stops
    // when full.
    info->setEnergys(29);
    TestScreen* screen = enterScreen();
    screen->stopEnergyGetter(); // the countdown starts full
    screen->startEnergyGetter();
    ASSERT_TRUE(screen->regenerating());
    const int before = screen->secondsSeen;
    // The extra half second keeps the check between two ticks. For a VIP, 300 ticks take the
    // countdown from 300 to 0 without giving energy; tick 301 then gives it and sets the countdown
    // back to 300.
    seconds(period + 0.5);
    EXPECT_EQ(info->getEnergys(), 29u);
    EXPECT_EQ(info->energySeconds, 0u);
    seconds(1.0);
    EXPECT_EQ(info->getEnergys(), 30u);
    EXPECT_EQ(info->energySeconds, period);
    EXPECT_FALSE(screen->regenerating()); // full: the countdown stops
    EXPECT_EQ(screen->secondsSeen - before, static_cast<int>(period) + 1);
    ASSERT_FALSE(screen->delivered.empty());
    // The tick that gives the energy also queues a message of kind 3, which has reached the screen
    // by now.
    EXPECT_EQ(screen->delivered.back().kind, 3);
    EXPECT_EQ(storedJson("TY_2")["energys"].asUInt(), 30u); // saved
    seconds(5.0);
    EXPECT_EQ(info->energySeconds, period); // not counting at full energy
    EXPECT_EQ(info->getEnergys(), 30u);
}

INSTANTIATE_TEST_SUITE_P(VipAndNot, EnergyRegeneration, ::testing::Bool());

TEST_F(MainLoopTest, ScreenThatHasNotEnteredDoesNotCount) {
    CUserInfo* info = CUserInfo::sharedUserInfo();
    info->setEnergys(10);
    info->setSecondTaskGift(50);
    TestScreen* screen = TestScreen::create(); // current, never added to a scene
    // Keeps the screen alive while the frames run, since no scene holds it; the secondsSeen check
    // below would otherwise read a destroyed object.
    screen->retain();
    // Three ticks pass, yet all counters keep their start values: being the current screen is not
    // enough, it must have entered.
    seconds(3.5);
    EXPECT_EQ(screen->secondsSeen, 0);
    EXPECT_EQ(info->energySeconds, 600u);
    EXPECT_EQ(info->getSecondTaskGift(), 50);
    screen->release();
}

TEST_F(MainLoopTest, GiftAndUnlimitedEnergyCountDownToZero) {
    CUserInfo* info = CUserInfo::sharedUserInfo();
    info->setSecondTaskGift(5);
    info->setSecondFullEnergyLeft(3);
    enterScreen();
    // Two ticks: the gift goes from 5 to 3 and the unlimited energy from 3 to 1.
    seconds(2.5);
    EXPECT_EQ(info->getSecondTaskGift(), 3);
    EXPECT_EQ(info->getSecondFullEnergyLeft(), 1);
    // Ten ticks in total, more than either counter held, so this checks that both stop at 0 and do
    // not go negative.
    seconds(8.0);
    EXPECT_EQ(info->getSecondTaskGift(), 0);
    EXPECT_EQ(info->getSecondFullEnergyLeft(), 0);
}

TEST_F(MainLoopTest, OneMessagePerFrameOldestFirst) {
    TestScreen* screen = enterScreen();
    const unsigned frame = engine::Director::getInstance()->getTotalFrames();
    send(2, 0);
    send(1, 5);
    std::string text = "hello";
    MainLooper::handlerToast(text);
    // Three messages take three frames, the toast using the third; the fourth frame finds the
    // queue empty.
    frames(4);
    EXPECT_EQ(screen->delivered, (std::vector<Delivered>{{2, 0, frame + 1}, {1, 5, frame + 2}}));
    EXPECT_EQ(toasts, std::vector<std::string>{"hello/1"});
    // Drained and disarmed; a later message arms the drain again.
    send(4, 0);
    frames(1);
    EXPECT_EQ(screen->delivered.size(), 3u);
}

TEST_F(MainLoopTest, MessagesWithoutAScreenAreDropped) {
    send(3, 0);
    std::string text = "lost";
    MainLooper::handlerToast(text); // its text is released all the same
    // Both messages are taken from the queue while no screen exists, so the screen entered
    // afterwards must not receive them late.
    frames(3);
    TestScreen* screen = enterScreen();
    frames(3);
    EXPECT_TRUE(screen->delivered.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(MainLoopTest, MessagesFromOtherThreadsAllArriveInEachThreadsOrder) {
    TestScreen* screen = enterScreen();
    constexpr int kThreads = 4, kEach = 100;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([t] {
            // The first argument carries the sender and its running number, for example 2057 for
            // message 57 of thread 2. This works while kEach stays at 1000 or below.
            for (int i = 0; i < kEach; ++i) send(7, t * 1000 + i);
            std::string text = "from " + std::to_string(t);
            MainLooper::handlerToast(text);
        });
    // All senders finish before any frame runs, so the queue holds all 404 messages when the drain
    // starts. At one message per frame, the limit of 414 frames leaves ten to spare.
    for (std::thread& s : senders) s.join();
    ASSERT_TRUE(
        until([&] { return screen->delivered.size() == kThreads * kEach && toasts.size() == kThreads; },
              kThreads * (kEach + 1) + 10));
    std::vector<int> next(kThreads, 0);
    for (const Delivered& d : screen->delivered) {
        const int t = d.first / 1000;
        // Threads may interleave freely, but the numbers of one thread must run 0, 1, 2 and so on.
        // Together with the total count, this rules out lost, repeated and swapped messages.
        EXPECT_EQ(d.first % 1000, next[t]++);
    }
}

TEST_F(MainLoopTest, CurrentScreenAcrossSceneChanges) {
    EXPECT_EQ(MainLayer::getInstance(), nullptr);
    TestScreen* map = enterScreen(2);
    EXPECT_EQ(MainLayer::getInstance(), map);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), 2);
    EXPECT_EQ(map->getTag(), 2);

    // The new screen is built before the old one is released, and stays current.
    TestScreen* home = enterScreen(1);
    frames(1);
    EXPECT_EQ(MainLayer::getInstance(), home);

    // A screen whose set-up failed is destroyed at once: the running one is current again.
    TestScreen* failed = TestScreen::create(4);
    // Holds the screen over the next frame, so that its destruction happens exactly at release()
    // and the check in between still sees a living object.
    failed->retain();
    EXPECT_EQ(MainLayer::getInstance(), failed);
    frames(1);
    failed->release();
    EXPECT_EQ(MainLayer::getInstance(), home);
    // Destroyed screen roots saved the profile and the level list.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getStringForKey("TY_2").empty());
    EXPECT_FALSE(engine::UserDefault::getInstance()->getStringForKey("TY_1").empty());

    // This overload takes a plain node, which has no Tag() of its own, so the given tag goes to
    // both the scene and the node.
    engine::Scene* scene = MainLayer::createScene(engine::Node::create(), 3);
    EXPECT_EQ(scene->getTag(), 3);
    EXPECT_EQ(scene->getChildren().at(0)->getTag(), 3);
}

TEST_F(MainLoopTest, GiftPopupBySlot) {
    std::vector<GiftPopup> asked;
    bool adReady = false;
    int limit = -1;
    Services::get().createPopup = [&](GiftPopup kind, std::function<void()>) -> engine::Node* {
        asked.push_back(kind);
        return kind == GiftPopup::ThankGivingPack ? nullptr : engine::Node::create(); // its set-up fails
    };
    // Only this one position is ever ready, so a query for another position would make the video
    // rows of the table fail.
    Services::get().isAdReady = [&](const std::string& position) {
        return adReady && position == "gift_mfzs";
    };
    Services::get().getVideoLimitOpenNum = [&] { return limit; };
    CUserInfo* info = CUserInfo::sharedUserInfo();
    engine::Node* parent = engine::Node::create();

    struct Slot {
        int slot;
        bool ad;
        int limit;
        bool bought; // limitAchive and vipAchive
        int wantAnswer;
        std::vector<GiftPopup> wantPopups;
    };
    using P = GiftPopup;
    // Slot 4 shows the video only when an ad is ready and the limit is not 0; both -1 and 2 let it
    // through, and otherwise the card reward appears. Slots 3 and 5 ask for nothing once bought.
    // Slot 7 has no popup of its own: it opens the shop and answers -1.
    const Slot slots[] = {
        {1, false, -1, false, 0, {P::NewbieGift}}, {2, false, -1, false, 0, {P::SpeedShop}},
        {3, false, -1, false, 0, {P::LimitGift}},  {3, false, -1, true, 0, {}},
        {4, true, -1, false, 0, {P::VideoGift}},   {4, true, 2, false, 0, {P::VideoGift}},
        {4, true, 0, false, 0, {P::CardReward}},   {4, false, -1, false, 0, {P::CardReward}},
        {5, false, -1, false, 0, {P::VipGift}},    {5, false, -1, true, 0, {}},
        {8, false, -1, false, 0, {P::Shop}},       {10, false, -1, false, 0, {P::ThankGivingPack}},
        {7, false, -1, false, -1, {P::Shop}},
    };
    for (const Slot& s : slots) {
        asked.clear();
        // Popups of the previous case must go, or the child count below would include them.
        parent->removeAllChildren();
        adReady = s.ad;
        limit = s.limit;
        info->limitAchive = info->vipAchive = s.bought;
        EXPECT_EQ(MainLayer::addGiftByCtrlFlag(s.slot, parent, 77, 0), s.wantAnswer) << s.slot;
        EXPECT_EQ(asked, s.wantPopups) << s.slot;
        // A popup whose set-up fails is asked for but not added, and the slot still answers 0.
        const bool added = !s.wantPopups.empty() && s.wantPopups[0] != P::ThankGivingPack;
        // This has to be an ASSERT, because the lines below read the first child.
        ASSERT_EQ(parent->getChildrenCount(), added ? 1u : 0u) << s.slot;
        if (added) {
            EXPECT_EQ(parent->getChildren()[0]->getTag(), 77);
            EXPECT_EQ(parent->getChildren()[0]->getLocalZOrder(), 33333);
        }
    }
}

TEST_F(MainLoopTest, EndGameFromAnotherThreadRunsOnTheMainThread) {
    // Creates the profile before the other thread starts. This alone stores nothing, as the check
    // for an empty TY_2 below relies on.
    CUserInfo::sharedUserInfo();
    // The join shows that endGame() has returned, yet nothing is saved so far: it only queues the
    // work, and the frames run by until() carry it out.
    std::thread([] { MainLayer::endGame(); }).join();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getStringForKey("TY_2").empty());
    ASSERT_TRUE(until([] { return engine::Director::getInstance()->isEnded(); }, 5));
    EXPECT_FALSE(engine::UserDefault::getInstance()->getStringForKey("TY_2").empty());
}

} // namespace
