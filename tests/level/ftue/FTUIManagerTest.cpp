// The tutorial's screens: loading "ftue/ftui.xml" (a duplicate id, malformed files), the
// overlay put over the running scene when a step shows and taken away when it finishes,
// and a step shown while its screen is leaving, whose overlay lands on the next scene.
#include "tests/level/ftue/TutorialFixture.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"

#include <fstream>
#include <sstream>

namespace ftue_test {
namespace {

const char kScreens[] = R"(<ftui>
  <UI id="901" alph="100" touchFlag="1"><TouchArea x="320" y="568" w="200" h="100" touchEnable="1"/></UI>
  <UI id="902" touchFlag="0"/>
  <UI id="901" alph="7" touchFlag="0"/>
</ftui>)";

std::string caseFile(const std::string& name) {
    std::ifstream in(std::string(GAME_DATA_DIR) + "/ftue_cases/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

using FTUIManagerTest = TutorialTest;

TEST_F(FTUIManagerTest, TheFirstScreenOfAStepIsUsed) {
    load(kTwoSteps, kScreens);
    const FTUIData* screen = FTUIManager::getInstance()->getFTUIData(901);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getAlph(), 100);
    EXPECT_EQ(screen->getTouchFlag(), 1);
    EXPECT_EQ(FTUIManager::getInstance()->getFTUIData(903), nullptr);
}

TEST_F(FTUIManagerTest, OverlayComesWithTheStepAndGoesWithIt) {
    load(kTwoSteps, kScreens);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(FTUIManager::getInstance()->finishFTUEUI(nullptr)); // none up: nothing changes

    ASSERT_TRUE(ftue()->showFTUE(901, nullptr));
    FTLayer* first = overlay();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, scene()->getChildByTag(FTUIManager::kOverlayTag));
    EXPECT_EQ(first->getLocalZOrder(), 100);
    EXPECT_EQ(first->getUIData().getID(), 901);

    ftue()->finishFTUE(false); // 902 chains with its own overlay
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getUIData().getID(), 902);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);

    ftue()->finishFTUE(false);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(FTUIManagerTest, StepWithoutAScreenIsShownWithoutAnOverlay) {
    load(kTwoSteps, "<ftui><UI id=\"902\"/></ftui>");
    EXPECT_FALSE(FTUIManager::getInstance()->showFTUEUI(ftue()->getFTUEData(901)));
    ASSERT_TRUE(ftue()->showFTUE(901, nullptr));
    EXPECT_TRUE(ftue()->isDoingFTUE(901));
    EXPECT_EQ(overlay(), nullptr);
}

// A file that is missing or does not parse leaves no screens: steps still show, bare.
TEST_F(FTUIManagerTest, MalformedFilesLeaveNoScreens) {
    for (const char* name : {"ftui_unclosed.xml", "ftui_not_xml.txt", ""}) {
        SCOPED_TRACE(name);
        engine::UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(9));
        load(kTwoSteps, kScreens); // screens loaded before are replaced
        if (*name) {
            files.write("ftue/ftui.xml", caseFile(name));
        } else {
            files.remove("ftue/ftui.xml");
        }
        FTUIManager::getInstance()->parseFile();
        EXPECT_EQ(FTUIManager::getInstance()->getFTUIData(901), nullptr);
        ASSERT_TRUE(ftue()->showFTUE(901, nullptr));
        EXPECT_EQ(overlay(), nullptr);
        ftue()->finishFTUE(true);
    }
}

TEST_F(FTUIManagerTest, OddValuesParse) {
    load(kTwoSteps, caseFile("ftui_odd.xml"));
    const FTUIData* odd = FTUIManager::getInstance()->getFTUIData(501);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getAlph(), 300); // kept as written; the overlay fades to at most 255
    EXPECT_EQ(odd->getTouchFlag(), 1);
    ASSERT_EQ(odd->getWidgets().size(), 2u);
    EXPECT_EQ(odd->getWidgets()[0].getX(), 120);
    EXPECT_EQ(FTUIManager::getInstance()->getFTUIData(502)->getTouchMap().size(), 3u);
    EXPECT_EQ(FTUIManager::getInstance()->getFTUIData(503), nullptr); // not a "UI" element
}

// The screen that shows a step is leaving (its replacement is pending): the overlay waits
// for the next scene instead of going down with this one.
TEST_F(FTUIManagerTest, StepShownWhileTheScreenLeavesLandsOnTheNextScene) {
    load(kTwoSteps, kScreens);
    engine::Scene* leaving = scene();
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    ASSERT_TRUE(ftue()->showFTUE(901, nullptr));
    EXPECT_EQ(leaving->getChildByTag(FTUIManager::kOverlayTag), nullptr);
    frames(2);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), next);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(next->getChildByTag(FTUIManager::kOverlayTag), overlay());
    EXPECT_TRUE(ftue()->isDoingFTUE(901));
}

TEST_F(FTUIManagerTest, StepFinishedBeforeTheNextSceneRunsNeverLands) {
    load(kTwoSteps, kScreens);
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    ASSERT_TRUE(ftue()->showFTUE(901, nullptr));
    ftue()->finishFTUE(true);
    frames(3);
    EXPECT_EQ(next->getChildByTag(FTUIManager::kOverlayTag), nullptr);
}

} // namespace
} // namespace ftue_test
