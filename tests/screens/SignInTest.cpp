// The daily sign-in on the sample's 31 days: the grid, the day's claim across simulated days,
// a missed day, a clock set back, a stored date that is not a date, and what a claim
// refuses.
#include "core/Utils.h"
#include "foundation/CUserInfo.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "screens/LoginLayer.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIRewardLayer.h"
#include "tests/screens/ShopsFixture.h"

using namespace engine;
using W = ScreenWidgets;

namespace {

class SignIn : public shops_test::ShopsFixture {
protected:
    static UserDefault* store() { return UserDefault::getInstance(); }
    static int count() { return store()->getIntegerForKey("LOGIN_COUNT_KEY", 0); }
    static std::string date() { return store()->getStringForKey("LastLoginRewardDate", ""); }
    static void nextDay(int days = 1) { Clock::advance(86400.0 * days); }
    LoginLayer* openLogin() { return open(LoginLayer::create(), 555, 106); }
    // Opens the sign-in, claims, and closes it with the reward popup; the reward as granted.
    // (When today is claimed, the tap lands on the panel, which closes.)
    bool claimOnce() {
        LoginLayer* login = openLogin();
        login->retain();
        EXPECT_TRUE(tapWidget(login, "Button_Login"));
        const bool granted = findKind<UIRewardLayer>(login) != nullptr;
        lastReward = granted ? findKind<UIRewardLayer>(login)->getItemId() : -1;
        if (login->getParent()) login->removeFromParent();
        login->release();
        return granted;
    }
    static void setClockBack(int days) { Clock::useSimulated(Clock::wallMillis() - days * 86400000LL, 0); }
    int lastReward = -1;
};

TEST_F(SignIn, FirstClaimTakesDayOneAndStoresTodayAndTheCount) {
    LoginLayer* login = openLogin();
    EXPECT_EQ(login->getCells().size(), 31u);
    EXPECT_EQ(login->getNextItemId(), 1);
    EXPECT_EQ(login->getNextCount(), 50);
    const unsigned coins = CUserInfo::sharedUserInfo()->getCoins();
    ASSERT_TRUE(tapWidget(login, "Button_Login"));
    EXPECT_EQ(date(), kelvo::utils::getDate());
    EXPECT_EQ(count(), 1);
    UIRewardLayer* reward = findKind<UIRewardLayer>(login);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getLocalZOrder(), 22);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), coins + 50);
    // The grid was built again: day 1 claimed, the same number of cells, the button off.
    EXPECT_EQ(login->getCells().size(), 31u);
    EXPECT_EQ(countKind<ui::Button>(login), 31 + 2);
    EXPECT_EQ(W::find<ui::Button>(login->getCells()[0], "Button_1")->getNormalFile(), "ui/dljli/QD_zhezhao01.png");
    EXPECT_FALSE(W::find<ui::Button>(login, "Button_Login")->isEnabled());
    // A second tap the same day (the login button, or a day button) grants nothing more.
    login->onClickLogin(nullptr);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), coins + 50);
}

TEST_F(SignIn, OneClaimADayAcrossDaysAndAMissedDay) {
    struct Step {
        int daysLater;
        int expectedCount; // after the claim attempt
        int grantedItem;   // -1: nothing
    };
    const Step steps[] = {{0, 1, 1}, {0, 1, -1}, {1, 2, 0}, {3, 3, 3}, {1, 4, 4}};
    CUserInfo::sharedUserInfo()->setToolNum(0, 0);
    for (const Step& s : steps) {
        nextDay(s.daysLater);
        const bool granted = claimOnce();
        EXPECT_EQ(count(), s.expectedCount) << s.daysLater;
        EXPECT_EQ(granted, s.grantedItem >= 0) << s.daysLater;
        if (granted) {
            EXPECT_EQ(lastReward, s.grantedItem);
        }
        EXPECT_EQ(date(), kelvo::utils::getDate());
    }
    // Day 3 lists items 3 and 14 with counts 100 and 5: only the energy was granted (capped).
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getEnergys(), 30u);
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCatCoins(), 0u);
    EXPECT_EQ(CUserInfo::getToolNum(0), 1);
}

TEST_F(SignIn, ClockSetBackAndMalformedDatesCompareAsText) {
    claimOnce(); // 2026-01-01
    nextDay(4);
    claimOnce(); // 2026-01-05
    ASSERT_EQ(count(), 2);
    // The clock set back two days: another date text, so that day's claim is open.
    setClockBack(2);
    ASSERT_EQ(kelvo::utils::getDate(), "20260103");
    EXPECT_TRUE(claimOnce());
    EXPECT_EQ(count(), 3);
    // A stored date that is not a date leaves today's claim open and keeps the count.
    store()->setStringForKey("LastLoginRewardDate", "not a date");
    EXPECT_TRUE(claimOnce());
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(date(), "20260103");
}

TEST_F(SignIn, ClaimedTodayShowsTheDaysClaimedAndClosesOnATap) {
    store()->setIntegerForKey("LOGIN_COUNT_KEY", 5);
    store()->setStringForKey("LastLoginRewardDate", kelvo::utils::getDate());
    LoginLayer* login = openLogin();
    login->retain();
    for (int d = 0; d < 31; ++d) {
        Node* cell = login->getCells()[d];
        const bool claimed = d < 5;
        EXPECT_EQ(W::find<ui::Button>(cell, "Button_1")->getNormalFile() == "ui/dljli/QD_zhezhao01.png", claimed) << d;
        EXPECT_EQ(W::find<ui::ImageView>(cell, "rewardObject")->getTextureFile() == "ui/dljli/QD_yiling.png", claimed);
        EXPECT_EQ(W::findNode(cell, "labelCount")->isVisible(), !claimed) << d;
    }
    EXPECT_FLOAT_EQ(W::findNode(login->getCells()[0], "rewardObject")->getScale(), 0.7f);
    auto* button = W::find<ui::Button>(login, "Button_Login");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(W::find<ui::ImageView>(button, "Image_7")->getTextureFile(), "ui/ty/TY_claim01.png");
    tapWidget(login->getCells()[6], "Button_1");
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(findKind<UIRewardLayer>(login), nullptr);
    EXPECT_EQ(login->getParent(), screen); // a day button is no way out
    tap(Vec2(20, 20));                     // the panel itself is
    EXPECT_EQ(login->getParent(), nullptr);
    login->release();
}

TEST_F(SignIn, TheCycleRestartsAfterThirtyDays) {
    store()->setIntegerForKey("LOGIN_COUNT_KEY", 30);
    LoginLayer* login = openLogin();
    EXPECT_EQ(login->getNextItemId(), 10); // day 31: items 10 and 1, counts 1 and 300
    EXPECT_EQ(login->getNextCount(), 1);
    tapWidget(login, "Button_Login");
    EXPECT_EQ(count(), 0);
    login->removeFromParent();
    nextDay();
    EXPECT_EQ(openLogin()->getNextItemId(), 1); // day 1 again
}

TEST_F(SignIn, DaysSevenAndThirteenStartNewLines) {
    LoginLayer* login = openLogin();
    const std::vector<Node*>& cells = login->getCells();
    EXPECT_EQ(cells[0]->getPosition(), Vec2(53, 793));
    EXPECT_EQ(cells[5]->getPosition(), Vec2(53 + 5 * 87, 793));
    EXPECT_EQ(cells[6]->getPosition(), Vec2(53, 793 - 103));
    EXPECT_EQ(cells[12]->getPosition(), Vec2(53, 793 - 2 * 103));
    EXPECT_EQ(cells[0]->getLocalZOrder(), 99);
    EXPECT_EQ(cells[30]->getLocalZOrder(), 69);
    EXPECT_EQ(W::getText(W::findNode(cells[6], "labelDay")), "第7天");
}

TEST_F(SignIn, BuildingTwiceKeepsOneGrid) {
    LoginLayer* login = openLogin();
    const int before = countKind<ui::Layout>(login);
    login->initUI();
    login->initUI();
    EXPECT_EQ(login->getCells().size(), 31u);
    EXPECT_EQ(countKind<ui::Layout>(login), before);
}

TEST_F(SignIn, NothingLeftToClaimGrantsAndStoresNothing) {
    files.write("config/GameLogin.csv", "day,ids,counts\nint,string,string\n1,1,50\n2,0,1\n");
    store()->setIntegerForKey("LOGIN_COUNT_KEY", 2);
    LoginLayer* login = openLogin();
    EXPECT_EQ(login->getNextItemId(), -1);
    tapWidget(login, "Button_Login");
    EXPECT_EQ(date(), "");
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(findKind<UIRewardLayer>(login), nullptr);
    EXPECT_EQ(CUserInfo::getToolNum(-1), 0);
    // An empty table: an empty grid, and still nothing to claim.
    files.write("config/GameLogin.csv", "");
    login->initUI();
    EXPECT_TRUE(login->getCells().empty());
    login->onClickLogin(nullptr);
    EXPECT_EQ(date(), "");
}

} // namespace
