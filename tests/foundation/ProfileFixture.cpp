/*
 * Gives each test a profile, level list and stored settings of its own. SetUp sets the writable
 * path before it reloads the settings, because they are read from that folder. A restart drops
 * both singletons and reloads the settings, so the next access builds the objects again from what
 * was flushed.
 */
#include "tests/foundation/ProfileFixture.h"

#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/StoredJson.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/files/UserDefault.h"

namespace foundation_test {

void ProfileFixture::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils::getInstance()->setWritablePath(files.dir() + "/");
    engine::UserDefault::reloadForTesting();
    installMainThreadPoster();
}

void ProfileFixture::installMainThreadPoster(std::function<void()> after) {
    // The callback keeps its own copy of `after`, and the task is only queued here: it runs when
    // the engine works through the scheduler's queue, not on the posting thread.
    kelvo::Thread::setOnRequestAppMainThreadCallback([after](const kelvo::Thread::Task& task) {
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([after, task] {
            task();
            if (after) after();
        });
    });
}

void ProfileFixture::TearDown() {
    CUserInfo::resetUserInfo();
    CLeversInfo::reset();
    EngineTest::TearDown();
}

void ProfileFixture::restart() {
    CUserInfo::resetUserInfo();
    CLeversInfo::reset();
    engine::UserDefault::reloadForTesting();
}

Json::Value ProfileFixture::storedJson(const std::string& key) {
    Json::Value value;
    StoredJson::parse(StoredJson::load(key), value);
    return value;
}

void ProfileFixture::storeScrambled(const std::string& key, const std::string& text) {
    engine::UserDefault::getInstance()->setStringForKey(key, StoredJson::scramble(text));
    engine::UserDefault::getInstance()->flush();
}

} // namespace foundation_test
