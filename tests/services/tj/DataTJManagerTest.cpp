// The statistics service on the real JVM: each facade call as the analytics' Java class
// receives it (names, overloads, argument order, null and empty texts, the map), calls made
// before init or from a native thread, and a throwing analytics.
#include "core/android/JNIHelper.h"
#include "services/tj/DataTJManager.h"
#include "tests/support/JvmTest.h"

#include <dlfcn.h>

#include <functional>
#include <thread>

namespace {

using kelvo::tj::DataTJManager;
using testing_support::JavaSide;
using StringMap = std::unordered_map<std::string, std::string>;

const char kTJ[] = "com/libTJ/DataTJManagerNative";

class DataTJManagerTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
    }
    static std::vector<std::string> sent() { return JavaSide::journalTexts(kTJ); }
};

TEST_F(DataTJManagerTest, EachCallReachesItsJavaMethod) {
    DataTJManager::init();
    struct Case {
        std::function<void()> call;
        std::vector<std::string> expected;
    };
    StringMap two{{"a", "1"}, {"b", "2"}};
    StringMap key{{"key", "score"}};
    const Case cases[] = {
        {[] { DataTJManager::profileSignIn("u1", "qq"); }, {"profileSignIn(\"u1\", \"qq\")"}},
        {[] { DataTJManager::profileSignIn(nullptr, nullptr); }, {"profileSignIn(\"\", \"\")"}},
        {[] { DataTJManager::profileSignOff(); }, {"profileSignOff()"}},
        {[] { DataTJManager::setUserLevel(12); }, {"setPlayerLevel(12)"}},
        {[] { DataTJManager::pay(6, 60, 3); }, {"pay(6.0, 60.0, 3)"}},
        {[] { DataTJManager::pay(4.99, "pack", 2, 1.5, 31); }, {"pay(4.99, \"pack\", 2, 1.5, 31)"}},
        {[] { DataTJManager::buy("5", 1, 30); }, {"buy(\"5\", 1, 30.0)"}},
        {[] { DataTJManager::use("resurgence", 1, 90); }, {"use(\"resurgence\", 1, 90.0)"}},
        {[] { DataTJManager::bonus(10, 8); }, {"bonus(10.0, 8)"}},
        {[] { DataTJManager::bonus("life", 5, 17, 12); }, {"bonus(\"life\", 5, 17.0, 12)"}},
        {[] { DataTJManager::startLevel("12"); }, {"startLevel(\"12\")"}},
        {[] { DataTJManager::finishLevel("12", "5000"); }, {"finishLevel(\"12\", \"5000\")"}},
        {[] { DataTJManager::failLevel("ui_map", ""); }, {"failLevel(\"ui_map\", \"\")"}},
        {[] { DataTJManager::event("tap_map", "vip"); }, {"event(\"tap_map\", \"vip\")"}},
        {[] { DataTJManager::event("quick_charge", nullptr); }, {"event(\"quick_charge\", null)"}},
        {[&] { DataTJManager::event("e", two); }, {"event(\"e\", {a=1, b=2})"}},
        {[&] { DataTJManager::event("level_12", key, 5000); }, {"eventValue(\"level_12\", {key=score}, 5000)"}},
        // The analytics has no such call.
        {[] { DataTJManager::event("e", "label", 5); }, {}},
        // Texts travel as UTF-8.
        {[] { DataTJManager::startLevel("\xe5\x85\xb3\xe5\x8d\xa1"); }, {"startLevel(\"\xe5\x85\xb3\xe5\x8d\xa1\")"}},
    };
    for (const Case& c : cases) {
        JavaSide::clearJournal();
        c.call();
        EXPECT_EQ(sent(), c.expected) << (c.expected.empty() ? "(nothing)" : c.expected[0]);
    }
    // Null strings are real nulls on the Java side, not the text "null".
    JavaSide::clearJournal();
    DataTJManager::event("quick_charge", nullptr);
    EXPECT_TRUE(JavaSide::journal(kTJ, "event").at(0).args.at(1).isNull());
}

TEST_F(DataTJManagerTest, NothingIsSentBeforeInit) {
    DataTJManager::startLevel("1");
    DataTJManager::setUserLevel(1);
    EXPECT_TRUE(sent().empty());
    DataTJManager::init();
    DataTJManager::init(); // a second start changes nothing
    DataTJManager::startLevel("1");
    EXPECT_EQ(sent(), std::vector<std::string>{"startLevel(\"1\")"});
}

TEST_F(DataTJManagerTest, ExportedInitStartsTheService) {
    auto init = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "kelvo_tj_DataTJManager_init"));
    ASSERT_NE(init, nullptr);
    init();
    DataTJManager::profileSignOff();
    EXPECT_EQ(sent(), std::vector<std::string>{"profileSignOff()"});
}

// A throwing analytics never reaches the caller, and the next call goes through.
TEST_F(DataTJManagerTest, JavaExceptionIsCleared) {
    DataTJManager::init();
    JavaSide::answerThrow(kTJ, "startLevel", "java/lang/IllegalStateException", "provider down");
    DataTJManager::startLevel("3");
    DataTJManager::finishLevel("3", "10");
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(sent(), (std::vector<std::string>{"startLevel(\"3\")", "finishLevel(\"3\", \"10\")"}));
}

// Any thread may report: a native thread is attached for its call.
TEST_F(DataTJManagerTest, CallFromANativeThread) {
    DataTJManager::init();
    std::thread([] { DataTJManager::use("7", 1, 20); }).join();
    EXPECT_EQ(sent(), std::vector<std::string>{"use(\"7\", 1, 20.0)"});
}

} // namespace
