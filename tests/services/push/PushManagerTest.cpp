// The push service without a Java side: the text helpers, the custom actions of the sample
// table read into maps, and the hand-off of an action to the handler on the main thread.
#include "core/Thread.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "services/push/PushManager.h"
#include "services/push/PushManagerImpl.h"
#include "services/push/PushText.h"
#include "tests/support/EngineTest.h"

#include <fstream>
#include <map>
#include <thread>

namespace {

using kelvo::push::CustomAction;
using kelvo::push::PushManagerImpl;
using Pairs = std::map<std::string, std::string>;

Pairs sorted(const CustomAction& map) {
    return Pairs(map.begin(), map.end());
}

struct ActionCase {
    std::string text;
    Pairs expected;
};

// data/push/custom_actions.txt: the action, then its pairs, tab separated.
std::vector<ActionCase> sampleActions() {
    std::ifstream in(std::string(GAME_DATA_DIR) + "/push/custom_actions.txt", std::ios::binary);
    std::vector<ActionCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') continue;
        ActionCase c;
        size_t tab = line.find('\t');
        c.text = line.substr(0, tab);
        while (tab != std::string::npos) {
            size_t next = line.find('\t', tab + 1);
            std::string pair = line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
            if (!pair.empty()) {
                size_t eq = pair.find('=');
                c.expected[pair.substr(0, eq)] = pair.substr(eq + 1);
            }
            tab = next;
        }
        cases.push_back(c);
    }
    return cases;
}

TEST(PushTextTest, ReplaceChars) {
    struct Case {
        const char *text, *from, *to, *expected;
    };
    const Case cases[] = {
        {"a b  c ", " ", "", "abc"},
        {"aaa", "aa", "a", "a"},      // looked for again from the start after each change
        {"abab", "ab", "", ""},
        {"aabb", "ab", "", ""},       // the change makes a new occurrence before it
        {"xyz", "q", "r", "xyz"},
        {"abc", "", "x", "abc"},      // nothing to look for
        {"a.a", "a", "aa", "aa.aa"},  // would never end: each occurrence once
        {"", " ", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(kelvo::push::replaceChars(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(PushTextTest, GetStrings) {
    using List = std::vector<std::string>;
    EXPECT_EQ(kelvo::push::getStrings("", ','), List{});
    EXPECT_EQ(kelvo::push::getStrings("   ", ','), List{});
    EXPECT_EQ(kelvo::push::getStrings("a, b ,c", ','), (List{"a", "b", "c"}));
    EXPECT_EQ(kelvo::push::getStrings("a,,b,", ','), (List{"a", "", "b"}));
    EXPECT_EQ(kelvo::push::getStrings(",a", ','), (List{"", "a"}));
    EXPECT_EQ(kelvo::push::getStrings(",", ','), (List{""}));
    EXPECT_EQ(kelvo::push::getStrings("a=b=c", '='), (List{"a", "b", "c"}));
}

TEST(PushTextTest, SampleActionsGiveTheirMaps) {
    std::vector<ActionCase> cases = sampleActions();
    ASSERT_GE(cases.size(), 10u);
    for (const ActionCase& c : cases)
        EXPECT_EQ(sorted(PushManagerImpl::getInstance()->string2Map(c.text)), c.expected) << "\"" << c.text << "\"";
}

class PushHandOffTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
        mainThread = std::this_thread::get_id();
    }
    std::thread::id mainThread;
};

// An action from another thread reaches the handler in a later frame, on the main thread;
// the empty action too.
TEST_F(PushHandOffTest, HandlerRunsOnTheMainThread) {
    std::vector<Pairs> received;
    std::vector<std::thread::id> threads;
    kelvo::push::PushManager::setCustomActionCallback([&](CustomAction action) {
        received.push_back(sorted(action));
        threads.push_back(std::this_thread::get_id());
    });
    std::thread([] {
        PushManagerImpl::getInstance()->dealWithCustomAction("page=shop, id=3");
        PushManagerImpl::getInstance()->dealWithCustomAction("");
    }).join();
    EXPECT_TRUE(received.empty());
    frames(1);
    EXPECT_EQ(received, (std::vector<Pairs>{{{"id", "3"}, {"page", "shop"}}, {}}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
}

// Without a handler an action is dropped; the handler set when the task runs receives it.
TEST_F(PushHandOffTest, HandlerAtRunTimeReceives) {
    std::thread([] { PushManagerImpl::getInstance()->dealWithCustomAction("a=1"); }).join();
    frames(1);
    std::vector<std::string> calls;
    kelvo::push::PushManager::setCustomActionCallback([&](CustomAction a) { calls.push_back("first " + a["b"]); });
    std::thread([] { PushManagerImpl::getInstance()->dealWithCustomAction("b=2"); }).join();
    kelvo::push::PushManager::setCustomActionCallback([&](CustomAction a) { calls.push_back("second " + a["b"]); });
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"second 2"});
}

// No Java side: the outward calls do nothing and throw nothing.
TEST(PushWithoutJava, OutwardCallsAreDropped) {
    kelvo::push::PushManager::init();
    kelvo::push::PushManager::setDisplayNotificationNumber(2);
    kelvo::push::PushManager::addTag({"x"});
    kelvo::push::PushManager::removeTag({"x"});
    kelvo::push::PushManager::resetTag();
    kelvo::push::PushManager::addAlias("a", 1);
    SUCCEED();
}

} // namespace
