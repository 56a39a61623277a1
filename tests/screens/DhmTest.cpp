// The redeem-code box against a loopback redeem-code server: what each answer grants and
// shows, the developer code's info panel, and the box and busy overlay going.
#include "foundation/ActivityIndicator.h"
#include "foundation/CUserInfo.h"
#include "foundation/Strings.h"
#include "platform/engine/ui/TextField.h"
#include "screens/AppInfoLayer.h"
#include "screens/DhmLayer.h"
#include "tests/screens/PeripheryFixture.h"

using namespace engine;

namespace {

// Each test plays one code through the box and then checks three results: the coins, the toasts
// shown and the codes the loopback server was asked for. The last one tells a code settled on the
// device from one that was sent.
class Redeem : public periphery_test::PeripheryFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    static std::string text(const char* key) { return Strings::sharedStrings()->getCStringForKey(key); }

    DhmLayer* openBox() {
        auto* box = new DhmLayer();
        EXPECT_TRUE(box->init());
        box->autorelease();
        return open(box, 3);
    }
    // Types the code, taps get and runs until the box is gone; false when it stayed.
    bool redeem(const std::string& code) {
        DhmLayer* box = openBox();
        // Keeps the box alive after it leaves the scene, because the wait below still asks it for
        // its parent and its busy state. The release further down balances this.
        box->retain();
        box->getTextField()->setString(code);
        const bool tapped = tapWidget(box, "Button_get");
        // Being off the screen is not enough: the look-up must have ended too, or its answer could
        // still change coins and toasts after the checks.
        const bool gone = pumpUntil([box] { return !box->getParent() && !box->isBusy(); });
        frames(2);
        box->release();
        // Also false when the tap missed its button or the busy overlay is still on the scene.
        return tapped && gone && !scene()->getChildByTag(ActivityIndicator::kTag);
    }
    void TearDown() override {
        // The code is static and outlives a test, so it is put back for tests that rely on the
        // usual one.
        DhmLayer::setAppInfoCode("73586491");
        PeripheryFixture::TearDown();
    }
};

TEST_F(Redeem, EachAnswerGrantsAndShows) {
    struct Case {
        const char* reply;
        // Added to the 100 coins set before each row, so the second row expects 1300 in total.
        int coinsAdded;
        std::string toast;
    };
    const Case cases[] = {
        {"dhvm-valid.xml", 60, "OK"},                              // price 600: offer 2, 60 coins
        {"dhvm-above-max.xml", 1200, "Top pack for you"},          // above 8800: offer 16, 1000 + 200
        {"dhvm-items.xml", 0, text("error_dhm")},                  // accepted, but no coin price
        {"dhvm-used.xml", 0, "This code was used already"},        // refused: the server's message
        {"dhvm-unknown.xml", 0, "Unknown code"},
    };
    for (const Case& c : cases) {
        // Coins and toasts start afresh for each row, so a grant or message from an earlier answer
        // cannot count for this one.
        setCoins(100);
        toasts.clear();
        answerOthers(c.reply);
        ASSERT_TRUE(redeem("CODE-1")) << c.reply;
        EXPECT_EQ(user()->getCoins(), 100u + c.coinsAdded) << c.reply;
        EXPECT_EQ(toasts, (std::vector<std::string>{c.toast})) << c.reply;
    }
    // One request for each of the five rows: refused codes are asked for too, and none is sent
    // twice.
    EXPECT_EQ(codesAsked().size(), 5u);
}

TEST_F(Redeem, NoNetworkGrantsNothing) {
    serversDown();
    setCoins(100);
    // The box closes even when the servers are down; only the toast tells the player.
    ASSERT_TRUE(redeem("CODE-1"));
    EXPECT_EQ(user()->getCoins(), 100u);
    EXPECT_EQ(toasts, (std::vector<std::string>{text("error_net")}));
}

TEST_F(Redeem, EmptyCodeClosesWithoutALookUp) {
    ASSERT_TRUE(redeem(""));
    EXPECT_TRUE(codesAsked().empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Redeem, DeveloperCodeOpensTheInfoPanel) {
    ASSERT_TRUE(redeem("73586491"));
    // The code is recognised before any request is made.
    EXPECT_TRUE(codesAsked().empty());
    EXPECT_TRUE(toasts.empty());
    AppInfoLayer* info = findKind<AppInfoLayer>(scene());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getParent(), scene());
    // From the box the panel opens at order 10, while AppInfoLayer::show puts it at 10000.
    EXPECT_EQ(info->getLocalZOrder(), 10);
    EXPECT_NE(AppInfoLayer::infoText().find("imsi: "), std::string::npos);
}

TEST_F(Redeem, DeveloperCodeIsASetting) {
    answerOthers("dhvm-used.xml");
    DhmLayer::setAppInfoCode("DEV-CODE");
    ASSERT_TRUE(redeem("73586491")); // the old code is now an ordinary one
    EXPECT_EQ(codesAsked(), (std::vector<std::string>{"73586491"}));
    ASSERT_TRUE(redeem("DEV-CODE"));
    EXPECT_NE(findKind<AppInfoLayer>(scene()), nullptr);
    // An empty setting turns the panel off.
    scene()->removeChild(findKind<AppInfoLayer>(scene()));
    DhmLayer::setAppInfoCode("");
    ASSERT_TRUE(redeem(""));
    EXPECT_EQ(findKind<AppInfoLayer>(scene()), nullptr);
    // Still one: of the three codes entered, only the first went to the server.
    EXPECT_EQ(codesAsked().size(), 1u);
}

TEST_F(Redeem, InfoPanelShowsOnceAndCloses) {
    // The second call finds the panel already shown and adds no other.
    AppInfoLayer::show();
    AppInfoLayer::show();
    EXPECT_EQ(countKind<AppInfoLayer>(scene()), 1);
    Node* info = scene()->getChildByTag(AppInfoLayer::kTag);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getLocalZOrder(), 10000);
    static_cast<AppInfoLayer*>(info)->menuCloseCallback(nullptr);
    EXPECT_EQ(scene()->getChildByTag(AppInfoLayer::kTag), nullptr);
}

TEST_F(Redeem, CloseButtonGrantsNothing) {
    setCoins(100);
    DhmLayer* box = openBox();
    // A code is typed in, so the empty request list below shows that closing discards it, not that
    // there was nothing to send.
    box->getTextField()->setString("CODE-1");
    ASSERT_TRUE(tapWidget(box, "Button_close"));
    seconds(0.5);
    EXPECT_EQ(findKind<DhmLayer>(scene()), nullptr);
    EXPECT_TRUE(codesAsked().empty());
    EXPECT_EQ(user()->getCoins(), 100u);
}

TEST_F(Redeem, OfferPrices) {
    // Coins follow the offers, not a fixed rate: 600 gives 60, but 3000 gives 400 and not 300. A
    // price that matches no offer, such as 601, gives 0 and is not rounded to the nearest one.
    EXPECT_EQ(DhmLayer::coinsOfPrice(600), 60);
    EXPECT_EQ(DhmLayer::coinsOfPrice(3000), 400);
    EXPECT_EQ(DhmLayer::coinsOfPrice(8800), 1200);
    EXPECT_EQ(DhmLayer::coinsOfPrice(601), 0);
    EXPECT_EQ(DhmLayer::coinsOfPrice(0), 0);
}

} // namespace
