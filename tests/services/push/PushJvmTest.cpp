// The push service on the real JVM: tags, alias and badge number as the push provider's
// Java class receives them, and a custom action handed over by the Java side on a Java
// thread, reaching the game's handler on the main thread, its text kept out of the log.
#include "core/Thread.h"
#include "core/android/JNIHelper.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "services/push/PushManager.h"
#include "tests/support/JvmTest.h"

#include <map>
#include <thread>

namespace {

using kelvo::push::PushManager;
using testing_support::JavaSide;
using testing_support::JavaValue;

const char kPush[] = "com/libPH/PHManagetNative";

class PushJvmTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
        PushManager::init();
        JavaSide::clearJournal();
    }
    static std::vector<std::string> sent() { return JavaSide::journalTexts(kPush); }
};

TEST_F(PushJvmTest, TagsAliasAndBadgeOnTheWire) {
    PushManager::addTag({});
    PushManager::removeTag({});
    EXPECT_TRUE(sent().empty()); // an empty set sends nothing
    PushManager::addTag({"x", "y"});
    PushManager::removeTag({"vip"});
    PushManager::resetTag();
    PushManager::addAlias("player-7", 2);
    PushManager::setDisplayNotificationNumber(3);
    EXPECT_EQ(sent(), (std::vector<std::string>{"addTag({x=x, y=y})", "removeTag({vip=vip})", "resetTag()",
                                                "addAlias(\"player-7\", 2)", "setDisplayNotificationNumber(3)"}));
    // The tags travel as a java.util.HashMap.
    EXPECT_EQ(JavaSide::journal(kPush, "addTag").at(0).args.at(0).kind(), JavaValue::Kind::Map);
}

TEST_F(PushJvmTest, ThrowingProviderIsCleared) {
    JavaSide::answerThrow(kPush, "resetTag", "java/lang/IllegalStateException", "offline");
    PushManager::resetTag();
    PushManager::addAlias("p", 1);
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(sent(), (std::vector<std::string>{"resetTag()", "addAlias(\"p\", 1)"}));
}

// The Java side's thread only parses; the handler runs in a frame, on the main thread.
TEST_F(PushJvmTest, CustomActionFromAJavaThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::map<std::string, std::string>> received;
    bool onMain = true;
    PushManager::setCustomActionCallback([&](std::unordered_map<std::string, std::string> action) {
        received.emplace_back(action.begin(), action.end());
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    ndk::LogSink::clear();
    const std::string payload = "page=shop,phone=13800001111";
    ASSERT_TRUE(JavaSide::callOnJavaThread(kPush, "nativeSetCustomerAction", "(Ljava/lang/String;)V",
                                           {JavaValue::string(payload)}));
    ASSERT_TRUE(JavaSide::callOnJavaThread(kPush, "nativeSetCustomerAction", "(Ljava/lang/String;)V",
                                           {JavaValue::null()}));
    ASSERT_TRUE(untilAcrossThreads([&] { return received.size() == 2; }));
    EXPECT_TRUE(onMain);
    // The two Java threads may run in either order.
    std::map<std::string, std::string> full{{"page", "shop"}, {"phone", "13800001111"}};
    EXPECT_TRUE((received[0] == full && received[1].empty()) || (received[1] == full && received[0].empty()));
    const std::string log = ndk::LogSink::text();
    EXPECT_EQ(log.find("13800001111"), std::string::npos) << log;
    EXPECT_EQ(log.find("page=shop"), std::string::npos) << log;
    EXPECT_NE(log.find("nativeSetCustomerAction"), std::string::npos) << log;
}

} // namespace
