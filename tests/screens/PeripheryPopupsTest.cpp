// The periphery's boxes by class name: each opens through the engine's popup registry (the
// host's `popup NAME`) where its would-be opener puts it, or built alone.
#include "foundation/MainLayer.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/PopupRegistry.h"
#include "foundation/Strings.h"
#include "platform/engine/ui/RichText.h"
#include "screens/FreegetEnergyLayer.h"
#include "screens/HomeMain.h"
#include "screens/LeversMain.h"
#include "screens/LogoutInfoLayer.h"
#include "screens/PeripheryPopups.h"
#include "screens/RewardLayer.h"
#include "tests/screens/PeripheryFixture.h"

#include <set>

using namespace engine;

namespace {

// Uses the fixture unchanged; its scene and its current screen are the two parents the boxes are
// checked against.
class Popups : public periphery_test::PeripheryFixture {};

TEST_F(Popups, EveryBoxOpensByItsClassName) {
    // Where a box must land: on the scene itself or on the current screen, and at which z order.
    struct Place {
        const char* name;
        bool onScene;
        int z;
    };
    const Place places[] = {
        {"AppInfoLayer", true, 10},          {"DhmLayer", false, 3},          {"FreegetEnergyLayer", false, 3},
        {"RotaryLayer", false, 3},           {"RewardLayer", false, 33333},   {"RewardBuyAllGemLayer", false, 33333},
        {"GiftShopFreeLayer", false, 3},     {"ShopGemLayer", false, 3},      {"TaskNoviceGift", false, 3},
        {"GiftLayer", false, 33333},         {"LogoutInfoLayer", false, 3},   {"LogoutLayer", false, 3},
        {"OptionLayer", false, 3},           {"AboutLayer", false, 333},      {"NeedLoginLayer", false, 3},
    };
    std::set<std::string> expected;
    for (const Place& p : places) {
        expected.insert(p.name);
        // The scene is passed for every box, yet of these just AppInfoLayer stays on it; the
        // others go to the current screen.
        Node* box = PopupRegistry::getInstance()->open(p.name, scene());
        ASSERT_NE(box, nullptr) << p.name;
        EXPECT_STREQ(box->kind(), p.name);
        EXPECT_EQ(box->getParent(), p.onScene ? static_cast<Node*>(scene()) : screen) << p.name;
        EXPECT_EQ(box->getLocalZOrder(), p.z) << p.name;
        frames(1);
        // Taken away before the next one opens, so the boxes don't pile up on the screen.
        box->removeFromParent();
        // Built alone, ready to add.
        Node* again = PeripheryPopups::create(p.name);
        ASSERT_NE(again, nullptr) << p.name;
        EXPECT_STREQ(again->kind(), p.name);
    }
    // Listed by name but left out of the loop, because it opens inside a card panel and has a test
    // of its own below.
    expected.insert("RewardGemLayer");
    const std::vector<std::string> names = PeripheryPopups::names();
    // Compared as sets, so the order of names() is free, but a box added there without a row above
    // fails here.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
}

TEST_F(Popups, TheStartScreenAfterALogoutShowsItsNotice) {
    HomeMain* home = HomeMain::create(true);
    ASSERT_NE(home, nullptr);
    // The notice is looked for after the start screen has run in a scene of its own for two
    // simulated seconds; the test does not open it.
    engine::Director::getInstance()->replaceScene(MainLayer::createScene(home));
    seconds(2.0); // past the maker's logo
    auto* notice = findKind<LogoutInfoLayer>(home);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), home);
    EXPECT_EQ(notice->getLocalZOrder(), 3);
}

TEST_F(Popups, TheTopBarsFreeEnergyButtonOpensTheBoxWithTheWindows) {
    LeversMain* map = LeversMain::create(-1, false, false);
    ASSERT_NE(map, nullptr);
    engine::Director::getInstance()->replaceScene(MainLayer::createScene(map));
    frames(2);
    // The handler is called directly, with null in place of the button.
    map->onClickFreegetEnergy(nullptr);
    auto* box = findKind<FreegetEnergyLayer>(map);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), map);
    EXPECT_EQ(box->getLocalZOrder(), 3);
    // The wording comes from the string table, so the test fixes the two windows, 12-14 and 18-21,
    // and not the text around them.
    EXPECT_EQ(box->getRichText()->getString(), std::string(Strings::sharedStrings()->getCStringForKey("rt_start")) +
                                                    "12-14" + Strings::sharedStrings()->getCStringForKey("rt_center") +
                                                    "18-21");
}

TEST_F(Popups, GemRevealOpensInsideACardPanel) {
    Node* reveal = PopupRegistry::getInstance()->open("RewardGemLayer", scene());
    ASSERT_NE(reveal, nullptr);
    EXPECT_STREQ(reveal->kind(), "RewardGemLayer");
    // The registry was asked for the reveal alone; the card panel around it was made on the way
    // and is what sits on the screen.
    auto* cards = dynamic_cast<RewardLayer*>(reveal->getParent());
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getParent(), screen);
    EXPECT_EQ(cards->getLocalZOrder(), 33333);
    ASSERT_NE(cards->getChosenCard(), nullptr);
    // The reveal needs a chosen card that is worth something, so the panel must come with one
    // already picked.
    EXPECT_GT(RewardLayer::valueOf(cards->getChosenCard()), 0);
    // That panel has its card chosen: a second reveal is refused.
    EXPECT_EQ(PopupRegistry::getInstance()->open("RewardGemLayer", scene()), nullptr);
}

TEST_F(Popups, GiftSlotFourOpensTheCardPanelWithoutAVideo) {
    // 7 is the tag under which the panel is found again. No ad configuration is adopted in this
    // test, so the panel can't depend on a video.
    MainLayer::addGiftByCtrlFlag(4, screen, 7, 0);
    Node* cards = screen->getChildByTag(7);
    ASSERT_NE(cards, nullptr);
    EXPECT_STREQ(cards->kind(), "RewardLayer");
    EXPECT_EQ(cards->getLocalZOrder(), 33333);
}

TEST_F(Popups, WithoutAScreenTheyOpenOnTheScene) {
    screen->removeFromParent();
    // A frame passes so that the removal has taken effect before the box looks for a screen.
    frames(1);
    Node* box = PopupRegistry::getInstance()->open("DhmLayer", scene());
    ASSERT_NE(box, nullptr);
    // The same box lands on the current screen when there is one, as the first test shows; the
    // scene is the fallback.
    EXPECT_EQ(box->getParent(), scene());
}

TEST_F(Popups, AMissingLayoutIsAClearRefusal) {
    // A search path of its own that hides the sample's layout.
    files.write("GUI/Moxipop_Dhm.json", "not a layout");
    // The fixture's folder comes before the sample data in the search paths, so the unreadable
    // layout is found first. The answer must be null, not a half-built box.
    EXPECT_EQ(PopupRegistry::getInstance()->open("DhmLayer", scene()), nullptr);
}

} // namespace
