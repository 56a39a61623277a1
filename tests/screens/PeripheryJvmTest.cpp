// The periphery's boxes with the real JVM and the Java stand-in: the app-info panel shows
// the identifiers the Java side answers and nothing of them reaches the log; the logout
// clean-up logs MSDK's login out.
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/TextField.h"
#include "screens/AppInfoLayer.h"
#include "screens/DhmLayer.h"
#include "screens/LogoutLayer.h"
#include "services/social/SocialManager.h"
#include "tests/services/ServicesJvmTest.h"

namespace {

using services_test::Identity;
using testing_support::JavaSide;

// Adds nothing to the services' JVM fixture; it gives these tests a suite name of their own.
class PeripheryJvm : public services_test::ServicesJvmTest {};

TEST_F(PeripheryJvm, InfoPanelShowsTheIdentifiersAndLogsNone) {
    engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
    auto* box = new DhmLayer();
    ASSERT_TRUE(box->init());
    box->autorelease();
    scene()->addChild(box, 3);
    frames(1);
    // The app-info code goes in through the redeem field and a touch end is handed to the handler,
    // so the panel opens by the box's own path.
    box->getTextField()->setString(DhmLayer::appInfoCode());
    box->onClickGet(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    frames(2);
    AppInfoLayer* info = nullptr;
    // The panel is expected directly on the scene, beside the box and not inside it.
    for (engine::Node* child : scene()->getChildren())
        if (auto* panel = dynamic_cast<AppInfoLayer*>(child)) info = panel;
    ASSERT_NE(info, nullptr);
    const std::string text = AppInfoLayer::infoText();
    // The newline is part of the search, so a longer value that merely begins with the expected
    // one does not match.
    for (const std::string& line : {std::string("prjid: ") + Identity::prjid, std::string("mmChannelID: ") + Identity::mmid,
                                   std::string("imsi: ") + Identity::imsi, std::string("lsn: ") + Identity::lsn,
                                   std::string("appid: ") + Identity::appid})
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
    // Checked after the panel has opened and the text has been built, so logging by either would
    // be found.
    for (const char* secret : {Identity::imsi, Identity::lsn, Identity::imei}) EXPECT_FALSE(inLog(secret)) << secret;
}

TEST_F(PeripheryJvm, LogoutEndsTheMsdkLogin) {
    kelvo::social::SocialManager::init();
    // Cleared after init, so calls made while starting up don't count and the journal must hold
    // exactly the one logout.
    JavaSide::clearJournal();
    LogoutLayer::doLogoutThing(false);
    EXPECT_EQ(JavaSide::journalTexts("com/libSocial/SocialManagerNative"), (std::vector<std::string>{"logout(4)"}));
}

} // namespace
