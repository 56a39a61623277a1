// The channel configuration: parsing, the packaged file and the saved reply, the server
// download with its retry, the listeners, and workers that outlive the test at exit.
#include "core/MMChnlManager.h"
#include "core/Worker.h"
#include "platform/android/Log.h"
#include "tests/core/net/ChannelFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using nettest::ChannelFixture;

const char kPackaged[] = "<response><mm>0</mm><bonus>packaged</bonus><headline>news</headline>"
                         "<apiGet>http://127.0.0.1/ad</apiGet></response>";
const char kReply[] =
    "<response><resultCode>0</resultCode><bonus>server</bonus>"
    "<activity>\n   http://example.test/act \t\n</activity><timestamp>1700000000123</timestamp>"
    "<ad>0</ad></response>";

TEST(MMChnlParse, FieldsKeysAndTrimming) {
    kelvo::MMChnl chnl;
    EXPECT_EQ(chnl.mm, 1);
    EXPECT_EQ(chnl.ad, 1);
    EXPECT_EQ(chnl.reserved, -1);
    ASSERT_TRUE(chnl.initParam(kReply));
    EXPECT_EQ(chnl.bonus, "server");
    EXPECT_EQ(chnl.activity, "http://example.test/act");
    EXPECT_STREQ(chnl.getValueForKey("activity"), "http://example.test/act");
    EXPECT_EQ(chnl.timestamp, 1700000000123LL);
    EXPECT_EQ(chnl.ad, 0);
    EXPECT_EQ(chnl.mm, 1); // absent from the reply: unchanged
    EXPECT_EQ(chnl.getValueForKey("headline"), nullptr);
    EXPECT_EQ(chnl.getValueForKey(nullptr), nullptr);
    EXPECT_EQ(chnl.getMMChnl(), kReply);
}

TEST(MMChnlParse, ResultCodeAndMalformedReplies) {
    kelvo::MMChnl accepted;
    EXPECT_TRUE(accepted.initParam("<response><resultCode>0</resultCode><gift>2</gift></response>"));
    EXPECT_EQ(accepted.gift, 2);

    kelvo::MMChnl refused;
    EXPECT_FALSE(refused.initParam("<response><resultCode>3</resultCode><gift>2</gift></response>"));
    EXPECT_EQ(refused.gift, 0);

    kelvo::MMChnl broken;
    EXPECT_FALSE(broken.initParam(""));
    EXPECT_EQ(broken.getMMChnl(), "");
    EXPECT_FALSE(broken.initParam("<html>not a reply"));
    EXPECT_EQ(broken.getMMChnl(), "<html>not a reply"); // kept as the raw text
    EXPECT_FALSE(broken.initParam("<other><gift>2</gift></other>"));
    EXPECT_EQ(broken.gift, 0);
}

class Channel : public ChannelFixture {
protected:
    kelvo::MMChnlManager* manager() { return kelvo::MMChnlManager::getInstance(); }
    // Every copy a listener heard of: its bonus text, whether it was the server's, and
    // whether it was heard on the main thread.
    struct Heard {
        std::string bonus;
        bool server;
        bool onMain;
    };
    kelvo::MMChnlManager::Listener recorder(std::vector<Heard>& heard) {
        return [this, &heard](kelvo::MMChnl* chnl) {
            heard.push_back({chnl->bonus, dynamic_cast<kelvo::MMChnlNet*>(chnl) != nullptr,
                             std::this_thread::get_id() == mainThread});
        };
    }
    // What the retry asked to wait. Shared with the sleeper, which a worker may still call
    // after the test has ended.
    struct Waits {
        std::mutex mutex;
        std::vector<std::chrono::nanoseconds> list;
    };
    std::shared_ptr<Waits> recorded = std::make_shared<Waits>();
    std::vector<std::chrono::nanoseconds> waits() {
        std::lock_guard<std::mutex> lock(recorded->mutex);
        return recorded->list;
    }
    void recordWaits() {
        kelvo::Worker::setSleeper([recorded = recorded](std::chrono::nanoseconds d) {
            std::lock_guard<std::mutex> lock(recorded->mutex);
            recorded->list.push_back(d);
        });
    }
    // A worker still retrying goes back to real waits (the process's exit ends them).
    void TearDown() override {
        kelvo::Worker::setSleeper(nullptr);
        ChannelFixture::TearDown();
    }
};

// Both copies are loaded (the server's announced on the main thread) before the listener
// is added: it hears both at once, local first, on the main thread.
TEST_F(Channel, ListenerAddedAfterBothCopiesLoadedHearsBothLocalFirst) {
    writeAsset("MMChnl.xml", kPackaged);
    script({{200, kReply}});
    EXPECT_TRUE(manager()->init());
    EXPECT_EQ(manager()->getMMChnl()->bonus, "packaged");
    ASSERT_TRUE(pumpUntil([&] { return manager()->changeCount() == 2; }));

    std::vector<Heard> heard;
    manager()->addMMChnlChangedListener(recorder(heard));
    ASSERT_EQ(heard.size(), 2u); // no frame needed: the main thread's tasks run at once
    EXPECT_EQ(heard[0].bonus, "packaged");
    EXPECT_FALSE(heard[0].server);
    EXPECT_EQ(heard[1].bonus, "server");
    EXPECT_TRUE(heard[1].server);
    EXPECT_TRUE(heard[0].onMain && heard[1].onMain);
    frames(3);
    EXPECT_EQ(heard.size(), 2u);

    kelvo::MMChnl* current = manager()->getMMChnl();
    EXPECT_NE(dynamic_cast<kelvo::MMChnlNet*>(current), nullptr);
    EXPECT_STREQ(current->getValueForKey("activity"), "http://example.test/act");
    EXPECT_EQ(savedReply(), kReply);
    EXPECT_EQ(requests(), 1u);
    manager()->init(); // once only
    frames(3);
    EXPECT_EQ(requests(), 1u);
}

// The listener is added while the server holds its answer back: it hears the local copy at
// once, and the server's once the answer has come.
TEST_F(Channel, ListenerAddedBeforeTheServerAnswersHearsEachCopyOnce) {
    writeAsset("MMChnl.xml", kPackaged);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> asked{0};
    testing_support::HttpServer held([&](httplib::Server& s) {
        s.Get("/MmChnl", [&, released](const httplib::Request&, httplib::Response& res) {
            ++asked;
            released.wait_for(std::chrono::seconds(20));
            res.set_content(kReply, "text/xml");
        });
    });
    kelvo::ServerSettings::setChannelServer(held.address());
    manager()->init();
    ASSERT_TRUE(pumpUntil([&] { return asked == 1; })); // the request waits at the server

    std::vector<Heard> heard;
    manager()->addMMChnlChangedListener(recorder(heard));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].server);
    release.set_value();
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    EXPECT_TRUE(heard[1].server && heard[1].onMain);
    EXPECT_EQ(heard[1].bonus, "server");
    frames(3);
    EXPECT_EQ(heard.size(), 2u);
}

// Replies are read by Boost's XML reader: a comment inside a value is no part of it, CDATA
// and entities give their text, attributes are no keys.
TEST(MMChnlParse, CommentsCdataEntitiesAndAttributes) {
    kelvo::MMChnl chnl;
    ASSERT_TRUE(chnl.initParam("<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- reply -->"
                               "<response lang=\"en\"><bonus>to<!-- not this -->day</bonus>"
                               "<headline><![CDATA[a <b> & c]]></headline>"
                               "<activity kind=\"web\">http://a.test/?x=1&amp;y=2</activity></response>"));
    EXPECT_EQ(chnl.bonus, "today");
    EXPECT_EQ(chnl.headline, "a <b> & c");
    EXPECT_EQ(chnl.activity, "http://a.test/?x=1&y=2");
    EXPECT_EQ(chnl.getValueForKey("lang"), nullptr);
    EXPECT_EQ(chnl.getValueForKey("kind"), nullptr);
    EXPECT_EQ(chnl.getValueForKey("<xmlattr>"), nullptr);
}

TEST_F(Channel, SavedReplyOverlaysThePackagedFile) {
    writeAsset("MMChnl.xml", kPackaged);
    writeSavedReply(kReply);
    script({}, {500, ""});
    recordWaits();
    manager()->init();
    kelvo::MMChnl* local = manager()->getMMChnl();
    EXPECT_EQ(dynamic_cast<kelvo::MMChnlLocal*>(local) != nullptr, true);
    EXPECT_EQ(local->bonus, "server");                     // the saved value wins
    EXPECT_EQ(local->headline, "news");                    // a field only the file sets keeps its value
    EXPECT_EQ(local->getValueForKey("headline"), nullptr); // but its key left the key map
    EXPECT_EQ(local->mm, 0);
}

TEST_F(Channel, DebugFileKeepsTheLocalCopyAndMakesNoRequest) {
    writeAsset("MMChnl.xml", "<response><Debug>1</Debug><bonus>packaged</bonus></response>");
    writeSavedReply(kReply);
    manager()->init();
    frames(5);
    EXPECT_EQ(manager()->getMMChnl()->bonus, "packaged");
    EXPECT_EQ(requests(), 0u);
}

TEST_F(Channel, NoFileAndNoSavedReplyLeavesTheDefaults) {
    script({}, {500, ""});
    recordWaits();
    EXPECT_FALSE(manager()->init());
    kelvo::MMChnl* chnl = manager()->getMMChnl();
    ASSERT_NE(chnl, nullptr);
    EXPECT_EQ(chnl->mm, 1);
    EXPECT_EQ(chnl->activity, "");
}

// Three 500s, then 200: four requests, each next try due one interval after the last began,
// and the listener hears of the server copy once, after the fourth.
TEST_F(Channel, RetriesUntilTheServerAnswers200) {
    recordWaits();
    script({{500, ""}, {500, ""}, {503, "busy"}, {200, kReply}});
    std::vector<Heard> heard;
    manager()->init();
    manager()->addMMChnlChangedListener(recorder(heard));
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
    EXPECT_TRUE(heard[0].server && heard[0].onMain);
    EXPECT_EQ(requests(), 4u);
    ASSERT_EQ(waits().size(), 3u);
    for (auto w : waits()) {
        EXPECT_LE(w, std::chrono::seconds(120));
        EXPECT_GT(w, std::chrono::seconds(100));
    }
    frames(5);
    EXPECT_EQ(heard.size(), 1u);
}

// A try that takes longer than the interval is followed at once, never by a negative wait.
TEST_F(Channel, SlowTryIsFollowedWithoutWaiting) {
    recordWaits();
    kelvo::MMChnlNet::setRetryInterval(std::chrono::milliseconds(1));
    std::atomic<int> calls{0};
    testing_support::HttpServer slow([&](httplib::Server& s) {
        s.Get("/MmChnl", [&](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            res.status = ++calls < 2 ? 500 : 200;
            res.set_content(kReply, "text/xml");
        });
    });
    kelvo::ServerSettings::setChannelServer(slow.address());
    manager()->init();
    ASSERT_TRUE(pumpUntil([&] { return !savedReply().empty(); }));
    ASSERT_EQ(waits().size(), 1u);
    EXPECT_EQ(waits()[0].count(), 0);
    EXPECT_EQ(kelvo::Worker::remaining(std::chrono::seconds(120), std::chrono::seconds(150)).count(), 0);
    EXPECT_EQ(kelvo::Worker::remaining(std::chrono::seconds(120), std::chrono::seconds(20)),
              std::chrono::seconds(100));
}

// A 200 that is not a channel reply ends the download: no retry, nothing saved or announced.
TEST_F(Channel, ReplyThatIsNotXmlIsNotRetried) {
    recordWaits();
    script({{200, "<html>maintenance</html"}, {200, kReply}});
    std::vector<Heard> heard;
    manager()->init();
    manager()->addMMChnlChangedListener(recorder(heard));
    ASSERT_TRUE(pumpUntil([&] { return requests() == 1; }));
    frames(50);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(savedReply(), "");
    EXPECT_TRUE(waits().empty());
}

// Identifiers and the reply stay out of the log: it tells what happened and the sizes.
TEST_F(Channel, LogHoldsNeitherTheRequestNorTheReply) {
    writeAsset("MMChnl.xml", kPackaged);
    script({{200, kReply}});
    ndk::LogSink::clear();
    manager()->init();
    ASSERT_TRUE(pumpUntil([&] { return !savedReply().empty(); }));
    std::string log = ndk::LogSink::text();
    EXPECT_EQ(log.find("value="), std::string::npos) << log;
    EXPECT_EQ(log.find("pid="), std::string::npos) << log;
    EXPECT_EQ(log.find("example.test"), std::string::npos) << log;
    EXPECT_NE(log.find("initNet  " + std::to_string(std::string(kReply).size()) + " bytes"),
              std::string::npos)
        << log;
}

// The worker waits for its next try when the process exits: the exit wakes it at once, it
// touches nothing more, and no further request is made.
TEST_F(Channel, ExitWakesTheRetryingWorkerWhichStops) {
    kelvo::MMChnlNet::setRetryInterval(std::chrono::hours(1));
    script({}, {500, ""});
    std::vector<Heard> heard;
    manager()->init();
    manager()->addMMChnlChangedListener(recorder(heard));
    ASSERT_TRUE(pumpUntil([&] { return requests() == 1; }));
    kelvo::Worker::beginExit(); // what the process's exit runs; returns once workers are out
    EXPECT_TRUE(kelvo::Worker::exiting());
    EXPECT_FALSE(kelvo::Worker::sleepFor(std::chrono::seconds(1)));
    EXPECT_FALSE(kelvo::Worker::Section());
    frames(20);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(heard.size() <= 1 && (heard.empty() || !heard[0].server));
}

// The process ends while the worker is inside a request that never gets an answer; the
// exit must not release what the request still uses.
TEST_F(Channel, ExitDuringARequestIsClean) {
    testing_support::SilentServer silent;
    kelvo::ServerSettings::setChannelServer(silent.address());
    manager()->init();
    ASSERT_TRUE(until(
        [&] {
            std::this_thread::yield();
            return silent.connected();
        },
        100000));
}

} // namespace
