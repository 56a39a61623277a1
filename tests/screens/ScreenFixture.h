// Fixture of the screens' tests: the whole game launched as a phone launches it (the
// GameLaunchTest harness), with short ways to reach each screen of the main road and to
// touch its widgets.
//
//   TEST_F(ScreenTest, ...) {
//       LeversMain* map = openMap();              // a second launch, the splash, start
//       tapWidget(map, "Button_store");
//   }
#pragma once

#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "platform/engine/files/UserDefault.h"
#include "screens/HomeMain.h"
#include "screens/LeversMain.h"
#include "screens/UserObjects.h"
#include "tests/support/GameLaunch.h"

#include <string>

namespace screens_test {

class ScreenTest : public testing_support::GameLaunchTest {
protected:
    // A launch that is not the first: the start screen, past its 1.5 s splash. The tutorial
    // is complete unless the test keeps it (keepTutorial).
    HomeMain* openHome();
    virtual bool keepTutorial() const { return false; }
    static void skipTutorial();
    // From the start screen's start button to the level map (one frame for the scene change).
    LeversMain* openMap();

    // The running scene's screen root, when it is a T.
    template <class T>
    static T* current() {
        return runningRoot<T>();
    }
    // The world centre of a node.
    static engine::Vec2 centreOf(const engine::Node* node);
    // Taps the centre of the first node named `name` under `root` ("A/B" paths too); fails
    // the test when there is none.
    static void tapWidget(engine::Node* root, const std::string& name);
    static engine::Node* find(engine::Node* root, const std::string& name);
    static void touchBegan(const engine::Vec2& p) { engine::TouchInjector::touchBegan(p); }
    static void touchMoved(const engine::Vec2& p) { engine::TouchInjector::touchMoved(p); }
    static void touchEnded(const engine::Vec2& p) { engine::TouchInjector::touchEnded(p); }
    static void touchCancelled(const engine::Vec2& p) { engine::TouchInjector::touchCancelled(p); }

    // The log lines of a tag holding `text`.
    static int countLog(const std::string& tag, const std::string& text);

    static std::string storedText(const std::string& key) {
        return engine::UserDefault::getInstance()->getStringForKey(key, "<unset>");
    }
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
};

} // namespace screens_test
