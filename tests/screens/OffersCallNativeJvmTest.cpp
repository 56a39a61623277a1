// The OffersCall natives that the Java side calls on its own threads: each runs its whole
// body on the main thread's next frame.
#include "platform/engine/director/Director.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;
using testing_support::JavaSide;

// The Java side ends the game from its own thread: nothing happens there; on the main
// thread's next frame the profile is saved and the engine ends.
TEST_F(ScreenTest, TheEndGameNativeRunsOnTheMainThread) {
    ASSERT_NE(openHome(), nullptr);
    user()->setStars(31);
    ASSERT_TRUE(JavaSide::callOnJavaThread("pn/zq/moxipop/OffersCall", "nativeEndGame", "()V", {}));
    EXPECT_EQ(JavaSide::joinJavaThreads(), "");
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    reloadStoredFiles();
    CUserInfo::resetUserInfo();
    EXPECT_EQ(user()->getStars(), 0u); // not saved on the Java thread
    user()->setStars(31);
    frames(3);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    reloadStoredFiles();
    CUserInfo::resetUserInfo();
    EXPECT_EQ(user()->getStars(), 31u);
}

TEST_F(ScreenTest, TheGiftButtonNativeRunsOnTheMainThread) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(JavaSide::callOnJavaThread("pn/zq/moxipop/OffersCall", "nativeSetGiftEnabled", "(Z)V",
                                           {testing_support::JavaValue::boolean(true)}));
    EXPECT_EQ(JavaSide::joinJavaThreads(), "");
    frames(2);
    EXPECT_EQ(current<HomeMain>(), home);
}

} // namespace
