// The screens' test fixture.
#include "tests/screens/ScreenFixture.h"

#include "platform/android/Log.h"
#include "screens/ScreenKit.h"

#if SCREENS_TEST_HAVE_TUTORIAL
#include "level/ftue/FTUEManager.h"
#endif

namespace screens_test {

// Brings the launched game to a given screen by storing progress, launching, advancing time and
// tapping widgets by name. openMap goes through openHome, and tapWidget through find and centreOf.
// The first-play key is stored before launch(), so the start already runs as a later launch.
HomeMain* ScreenTest::openHome() {
    storeBool(std::string("FirstPlayGame") + CUserInfo::getKEYUSERINFO(), false);
    launch();
    if (!keepTutorial()) skipTutorial();
    seconds(1.6);
    return current<HomeMain>();
}

// Every group of the tutorial complete, as a player who has seen it all.
void ScreenTest::skipTutorial() {
#if SCREENS_TEST_HAVE_TUTORIAL
    FTUEManager::getInstance()->resetAllLocalProgress();
    FTUEManager::getInstance()->reload();
#endif
}

LeversMain* ScreenTest::openMap() {
    HomeMain* home = openHome();
    if (!home) return nullptr;
    tapWidget(home, "Button_kaishi");
    frames(2);
    return current<LeversMain>();
}

engine::Vec2 ScreenTest::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

engine::Node* ScreenTest::find(engine::Node* root, const std::string& name) {
    return ScreenKit::findNode(root, name);
}

void ScreenTest::tapWidget(engine::Node* root, const std::string& name) {
    engine::Node* node = find(root, name);
    // A fatal assertion returns from this helper alone: the test is marked failed but runs on, and
    // nothing is tapped.
    ASSERT_NE(node, nullptr) << "no " << name;
    tap(centreOf(node));
}

// The tag must match exactly, the text anywhere in the line. A line holding it twice counts once.
int ScreenTest::countLog(const std::string& tag, const std::string& text) {
    int n = 0;
    for (const ndk::LogEntry& e : ndk::LogSink::entries())
        if (e.tag == tag && e.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace screens_test
