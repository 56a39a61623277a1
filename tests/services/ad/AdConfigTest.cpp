// The ad configuration: reading documents, the choice between the saved copy and the asset,
// and the download the channel configuration starts, against a loopback ad server: the
// request on the wire, a retry after 500, "Debug" 1, a bad reply that keeps the last good
// copy, the host allow-list, two notifications making two requests, and workers still
// retrying when the process exits.
#include "core/Base64.h"
#include "core/MMChnl.h"
#include "core/MMChnlManager.h"
#include "core/ServerSettings.h"
#include "tests/services/ad/AdFixture.h"
#include "tests/support/LoopbackHttp.h"

#include <gtest/gtest.h>

namespace {

using namespace kelvo::ad;

// Feeds the ad manager documents and server replies and checks what comes of them: the parsed
// lists, the configuration adopted and the copy saved on disk. parse() starts with fresh lists,
// but "Debug" and the click limit are kept in the manager itself, so one parse can leave values
// that the next one sees. For a download, a test fills script() before setApiGet(), the handler
// uses up one answer per request, and pumpUntil() waits for the effect. The script, the recorded
// bodies and the waits are shared with other threads, each group behind a mutex.
class AdConfig : public adtest::AdFixture {
protected:
    struct Answer {
        int status;
        std::string body;
    };
    struct Parsed {
        bool usable;
        ADSourceList sources;
        ADPositionList positions;
        int limit;
    };
    static Parsed parse(const std::string& text) {
        Parsed p;
        // A value no document here contains. The parser must set the limit even when it refuses a
        // text, and -7 left in place would show that it did not.
        p.limit = -7;
        p.usable = manager()->parseAdConfigXml(text, p.sources, p.positions, p.limit);
        return p;
    }

    // The ad server's next answers, in order; once used up it answers `lastly`.
    void script(std::deque<Answer> answers, Answer lastly = {500, ""}) {
        // Both parts change under one lock, so a handler cannot pair the new list with the old
        // closing answer.
        std::lock_guard<std::mutex> lock(state->mutex);
        state->answers = std::move(answers);
        state->lastly = std::move(lastly);
    }
    std::vector<std::string> bodies() {
        std::lock_guard<std::mutex> lock(state->mutex);
        // Returns a copy, since handler threads may still be adding to the list.
        return state->bodies;
    }
    size_t requests() { return bodies().size(); }
    std::string apiGet() const { return server.url("/a/config"); }

    // A server copy of the channel configuration naming this server.
    static std::unique_ptr<kelvo::MMChnlNet> channelCopy(const std::string& serverAddress) {
        std::string reply = variant("mmchnl-apiget.xml");
        // 6 is the length of "SERVER". Each search starts again from the front, so the loop ends
        // only because the address put in does not contain that word.
        for (size_t at; (at = reply.find("SERVER")) != std::string::npos;) reply.replace(at, 6, serverAddress);
        auto copy = std::make_unique<kelvo::MMChnlNet>();
        EXPECT_TRUE(copy->initParam(reply));
        return copy;
    }

    // What the retry asked to wait; shared with the sleeper, which a worker may still call
    // after the test has ended.
    struct Waits {
        std::mutex mutex;
        std::vector<std::chrono::nanoseconds> list;
    };
    std::shared_ptr<Waits> waits = std::make_shared<Waits>();
    void recordWaits() {
        // Notes the duration and returns at once, so a retry that asks for two minutes costs the
        // test no time. Install it before the download starts.
        kelvo::Worker::setSleeper([waits = waits](std::chrono::nanoseconds d) {
            std::lock_guard<std::mutex> lock(waits->mutex);
            waits->list.push_back(d);
        });
    }
    std::vector<std::chrono::nanoseconds> waitsAsked() {
        std::lock_guard<std::mutex> lock(waits->mutex);
        return waits->list;
    }

    // Shared with the server's handler threads, which may outlive a test's checks.
    struct ServerState {
        std::mutex mutex;
        std::deque<Answer> answers;
        Answer lastly{500, ""};
        std::vector<std::string> bodies;
    };
    // Has to be declared before the server, whose handler copies the pointer while the fixture is
    // being built.
    std::shared_ptr<ServerState> state = std::make_shared<ServerState>();
    testing_support::HttpServer server{[state = state](httplib::Server& s) {
        s.Post("/a/config", [state](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->bodies.push_back(req.body);
            // The closing answer is the default and the front of the list replaces it. Reading and
            // popping happen under one lock, so two requests at the same time get two different
            // answers.
            Answer a = state->lastly;
            if (!state->answers.empty()) {
                a = state->answers.front();
                state->answers.pop_front();
            }
            res.status = a.status;
            res.set_content(a.body, "text/xml");
        });
    }};
};

// --- Reading documents ---

TEST_F(AdConfig, SampleConfigurationReadsWhole) {
    Parsed p = parse(sampleAsset("ConfigAD.xml"));
    ASSERT_TRUE(p.usable);
    ASSERT_EQ(p.sources.list.size(), 2u);
    EXPECT_EQ(p.sources.list[0]->agent, "Tesmo");
    EXPECT_EQ(p.sources.list[1]->getPlacement("video")->limitname, "home_mfzs,rotary_mfzs,level_win_double");
    EXPECT_EQ(p.sources.list[0]->getPlacement("banner")->getValue("gravity"), "bottom");
    EXPECT_EQ(p.positions.list.size(), 16u);
    EXPECT_EQ(p.limit, 20);
    // The click limit and "Debug" are read from the manager because parsing stores them there, not
    // in the lists it hands back.
    EXPECT_EQ(manager()->getClickLimitNum(), 3);
    EXPECT_EQ(manager()->getDebug(), 0);
    auto levelWin = p.positions.getAdPosition("level_win");
    ASSERT_TRUE(levelWin);
    EXPECT_EQ(levelWin->getValue("startLevel"), "3");
    EXPECT_EQ(levelWin->getValue("intervalLevel"), "2");
    EXPECT_EQ(levelWin->agents, (std::vector<std::string>{"Beacon", "Tesmo"}));
    // Runs parallel to the agents above: Beacon has 70 and Tesmo 30, in the order the document
    // gives them.
    EXPECT_EQ(levelWin->agentPercents, (std::vector<int>{70, 30}));
}

TEST_F(AdConfig, EdgeCasesOfSourcesPositionsAndNumbers) {
    Parsed p = parse(variant("configad-edge-cases.xml"));
    ASSERT_TRUE(p.usable);
    // The attribute-less adsource is skipped; "other" is no adsource; two lists add up.
    ASSERT_EQ(p.sources.list.size(), 2u);
    EXPECT_EQ(p.sources.list[0]->appid, "app-a");
    EXPECT_EQ(p.sources.list[1]->agent, "b");
    EXPECT_EQ(p.sources.list[1]->appkey, "");
    // The attribute-less placement is kept, empty.
    ASSERT_EQ(p.sources.list[0]->placements.size(), 2u);
    EXPECT_EQ(p.sources.list[0]->placements[0]->type, "");
    auto plaque = p.sources.list[0]->getPlacement("plaque");
    EXPECT_EQ(plaque->getValue("delay"), "2");
    // The placement is found as "plaque" while its map holds "interstitial" under "type", so the
    // map is no substitute for the typed field.
    EXPECT_EQ(plaque->getValueMap().at("type"), "interstitial");

    ASSERT_EQ(p.positions.list.size(), 3u); // the attribute-less adposition is skipped
    auto onlyName = p.positions.getAdPosition("only_name");
    EXPECT_EQ(onlyName->rate, 0);
    EXPECT_EQ(onlyName->type, "");
    EXPECT_TRUE(onlyName->agents.empty());
    auto split = p.positions.getAdPosition("split");
    EXPECT_EQ(split->rate, 0); // "80abc" is no number
    EXPECT_EQ(split->delaytime, 12);
    EXPECT_EQ(split->agentPercents, (std::vector<int>{30, 70}));
    auto noShares = p.positions.getAdPosition("no_shares");
    EXPECT_EQ(noShares->agents, (std::vector<std::string>{"a", "b"}));
    // Agents without shares leave this list empty, so code that walks both lists together must not
    // assume equal lengths.
    EXPECT_TRUE(noShares->agentPercents.empty());
    EXPECT_EQ(noShares->getValue("VideoLimitNum"), "3");

    EXPECT_EQ(p.limit, 6);
    EXPECT_EQ(manager()->getDebug(), 2); // the last one read counts
    EXPECT_EQ(manager()->getClickLimitNum(), 5);
}

TEST_F(AdConfig, DocumentsThatAreRefusedOrCutShort) {
    struct Case {
        const char* what;
        std::string text;
        bool usable;
        int limit;
    };
    // What counts is whether both lists were read. A bad limit stops the reading: before the lists
    // it makes the copy unusable, after them the copy stands with limit 0. Lists that are present
    // but empty are enough, in either order, while a text without positions is refused although
    // its limit of 4 was read.
    const Case cases[] = {
        {"no adpositions", variant("configad-no-positions.xml"), false, 4},
        {"bad limit before the lists", variant("configad-bad-limit-before.xml"), false, 0},
        {"bad limit after the lists", variant("configad-bad-limit-after.xml"), true, 0},
        {"not XML", variant("configad-not-xml.html"), false, 0},
        {"no root", "<config><adsources/><adpositions/></config>", false, 0},
        {"empty lists", "<root><adpositions/><adsources/></root>", true, 0},
        {"empty text", "", false, 0},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.text);
        EXPECT_EQ(p.usable, c.usable) << c.what;
        EXPECT_EQ(p.limit, c.limit) << c.what;
    }
    // The reading stopped at the bad limit: the click limit after it was never read.
    EXPECT_NE(manager()->getClickLimitNum(), 9);
    // A refused copy's "Debug" and click limit, read before its failure, stay.
    Parsed refused = parse(variant("configad-no-positions.xml"));
    EXPECT_FALSE(refused.usable);
    EXPECT_EQ(manager()->getDebug(), 1);
    EXPECT_EQ(manager()->getClickLimitNum(), 7);
}

// --- Choosing a copy ---

TEST_F(AdConfig, SavedCopyWinsOverTheAsset) {
    writeSavedConfig(variant("configad-bad-limit-after.xml"));
    writeAsset("ConfigAD.xml", sampleAsset("ConfigAD.xml"));
    manager()->initConfig();
    EXPECT_TRUE(manager()->isConfigAdopted());
    EXPECT_TRUE(loggedLine("ADLog", "ADConfig Use Local Saved"));
    EXPECT_FALSE(loggedLine("ADLog", "ADConfig Use Local Default"));
    // One position identifies the saved copy; the sample asset has 16.
    ASSERT_EQ(manager()->getAdPositions().size(), 1u);
    EXPECT_EQ(manager()->getVideoLimitOpenNum(), 0); // adopted with the limit 0
}

TEST_F(AdConfig, SavedCopyWithoutPositionsGivesWayToTheAssetButKeepsItsDebug) {
    writeSavedConfig(variant("configad-no-positions.xml"));
    std::string asset = sampleAsset("ConfigAD.xml");
    // 16 is the length of "<Debug>0</Debug>". If the sample no longer held that text, find() would
    // give npos and replace() would throw, so the test could not pass on an unchanged asset.
    asset.replace(asset.find("<Debug>0</Debug>"), 16, ""); // the asset says nothing of Debug
    writeAsset("ConfigAD.xml", asset);
    manager()->initConfig();
    EXPECT_TRUE(loggedLine("ADLog", "ADConfig Use Local Default"));
    EXPECT_EQ(manager()->getAdPositions().size(), 16u);
    // The 1 can only come from the saved copy: it was read before that copy was refused, and the
    // asset has nothing to overwrite it.
    EXPECT_EQ(manager()->getDebug(), 1);
    EXPECT_EQ(manager()->getVideoLimitOpenNum(), 20);
}

TEST_F(AdConfig, NoUsableCopyLeavesTheServiceUnconfigured) {
    writeSavedConfig(variant("configad-not-xml.html"));
    writeAsset("ConfigAD.xml", variant("configad-bad-limit-before.xml"));
    manager()->initConfig();
    EXPECT_FALSE(manager()->isConfigAdopted());
    // -1 means that no configuration was adopted, as distinct from 0, which an adopted copy with
    // an unreadable limit gives.
    EXPECT_EQ(manager()->getVideoLimitOpenNum(), -1);
    EXPECT_TRUE(manager()->getSourceItems().empty());
    bool called = false;
    manager()->openAd("home_mfzs", [&](ADSourceItem*, int) { called = true; });
    // Gives a callback that was put off to a later frame the chance to run before the check that
    // none did.
    frames(2);
    EXPECT_FALSE(called);
}

// --- The download ---

TEST_F(AdConfig, RequestBodyIsTheEncodedIdentityAndPositions) {
    writeAsset("ConfigKelvo.xml", sampleAsset("ConfigKelvo.xml"));
    // The single 200 is used up by one request; a second would get the closing 500.
    script({{200, sampleAsset("ConfigAD.xml")}});
    manager()->setApiGet(apiGet());
    ASSERT_TRUE(pumpUntil([&] { return manager()->isConfigAdopted(); }));
    ASSERT_EQ(requests(), 1u);
    // No Java side: every identity value and the supported agents are empty.
    EXPECT_EQ(kelvo::base64_decode(bodies()[0]),
              "appid=&pid=&lsn=&imei=&imsi=&child=&mmappid=&adnames=banner,splash_banner,home_push,home,rotary,"
              "rotary_close,pause,level_win,level_fail,game_awaken,before_item,gift_mfzs,level_win_double,"
              "level_fail_mfzs,home_mfzs,rotary_mfzs");
    EXPECT_EQ(manager()->getApiGetUrl(), apiGet());
    EXPECT_TRUE(loggedLine("ADLog", "ADConfig Use Net"));
    // The reply is saved byte for byte, not written out again from the parsed lists.
    EXPECT_EQ(savedConfig(), sampleAsset("ConfigAD.xml"));
}

TEST_F(AdConfig, RequestWithoutConfigKelvoEndsWithTheAppId) {
    script({{200, "<root/>"}});
    manager()->setApiGet(apiGet());
    ASSERT_TRUE(pumpUntil([&] { return requests() == 1; }));
    EXPECT_EQ(kelvo::base64_decode(bodies()[0]), "appid=&pid=&lsn=&imei=&imsi=&child=&mmappid=");
}

TEST_F(AdConfig, RetriesEvery120SecondsUntil200) {
    recordWaits();
    script({{500, "busy"}, {404, ""}, {200, sampleAsset("ConfigAD.xml")}});
    manager()->setApiGet(apiGet());
    ASSERT_TRUE(pumpUntil([&] { return manager()->isConfigAdopted(); }));
    EXPECT_EQ(requests(), 3u);
    std::vector<std::chrono::nanoseconds> asked = waitsAsked();
    // Three requests with two waits between them: one after the 500, one after the 404, and none
    // after the 200.
    ASSERT_EQ(asked.size(), 2u);
    for (auto wait : asked) {
        EXPECT_LE(wait, std::chrono::seconds(120));
        EXPECT_GT(wait, std::chrono::seconds(110)); // less only by the time the try took
    }
}

TEST_F(AdConfig, ReplyIgnoredWhenDebugIsOne) {
    std::string debugOne = sampleAsset("ConfigAD.xml");
    // Swaps the value in place, so the adopted copy differs from the sample only in "Debug".
    debugOne.replace(debugOne.find("<Debug>0</Debug>"), 16, "<Debug>1</Debug>");
    writeAsset("ConfigAD.xml", debugOne);
    manager()->initConfig();
    script({{200, variant("configad-bad-limit-after.xml")}});
    manager()->setApiGet(apiGet());
    ASSERT_TRUE(pumpUntil([&] { return requests() == 1; }));
    // The request's arrival does not mean its reply has been handled. These frames give a wrong
    // save the time to happen before the checks that there was none.
    frames(30);
    EXPECT_EQ(savedConfig(), "");
    EXPECT_FALSE(loggedLine("ADLog", "ADConfig Save Net 0 bytes"));
    // Searches for the start of the message, so a save of any size would be found, not just the 0
    // bytes above.
    for (const std::string& line : logged("ADLog")) EXPECT_EQ(line.find("ADConfig Save Net"), std::string::npos);
}

TEST_F(AdConfig, BadReplyKeepsTheLastGoodCopy) {
    const std::string good = variant("configad-bad-limit-after.xml");
    writeSavedConfig(good);
    manager()->initConfig();
    ASSERT_TRUE(manager()->isConfigAdopted());
    script({{200, variant("configad-not-xml.html")}, {200, variant("configad-no-positions.xml")}});
    manager()->setApiGet(apiGet());
    // Two calls start two downloads, and each takes one of the two bad replies. Which gets which
    // does not matter, because the wait below only counts refusals.
    manager()->setApiGet(apiGet());
    ASSERT_TRUE(pumpUntil([&] { return logged("ADLog").size() >= 2 && requests() == 2; }));
    ASSERT_TRUE(pumpUntil([&] {
        int refused = 0;
        for (const std::string& line : logged("ADLog")) refused += line.find("Net reply refused") != std::string::npos;
        return refused == 2;
    }));
    EXPECT_EQ(savedConfig(), good);
    // The refused reply's "Debug" 1 did not reach the running service.
    EXPECT_EQ(manager()->getDebug(), 0);
}

TEST_F(AdConfig, GoodReplyAfterAdoptionIsSavedForTheNextStartOnly) {
    writeAsset("ConfigAD.xml", variant("configad-bad-limit-after.xml"));
    manager()->initConfig();
    const std::string sample = sampleAsset("ConfigAD.xml");
    script({{200, sample}});
    manager()->setApiGet(apiGet());
    // The saved file is the only visible effect here, so it is what the test waits for.
    ASSERT_TRUE(pumpUntil([&] { return savedConfig() == sample; }));
    EXPECT_EQ(manager()->getAdPositions().size(), 1u); // the adopted copy serves this run
    EXPECT_FALSE(loggedLine("ADLog", "ADConfig Use Net"));
    // Lengths only: the networks' ids and keys never reach the log.
    EXPECT_TRUE(loggedLine("ADLog", "ADConfig Save Net " + std::to_string(sample.size()) + " bytes"));
    // Goes through the entries of every tag, not only "ADLog".
    for (const ndk::LogEntry& e : ndk::LogSink::entries()) {
        EXPECT_EQ(e.text.find("tesmo-key-0001"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("beacon-app-0002"), std::string::npos) << e.text;
    }
}

TEST_F(AdConfig, HostOffTheAllowListGetsNoRequest) {
    ADServerSettings::setAllowedHosts({"ads.example.test"});
    script({{200, sampleAsset("ConfigAD.xml")}});
    manager()->setApiGet(apiGet());
    // An empty address is no request either, and it must not hide the refusal logged for the call
    // before it.
    manager()->setApiGet("");
    frames(30);
    EXPECT_EQ(requests(), 0u);
    // The log names the host alone, without the port or the path of the address.
    EXPECT_TRUE(loggedLine("ADLog", "ADConfig apiGet refused: the host \"127.0.0.1\" is not on the allow-list"));
}

TEST_F(AdConfig, HostCheckReadsTheAuthorityOfTheAddress) {
    ADServerSettings::setAllowedHosts({"ads.example.test", "127.0.0.1"});
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://ads.example.test/a/config", true},
        {"https://ADS.Example.Test:8443/a", true},
        {"http://127.0.0.1:5998/a/adb.jsp", true},
        {"http://user@ads.example.test/", true},
        {"http://ads.example.test@evil.test/", false},
        {"http://ads.example.test.evil.test/", false},
        {"http://evil.test/?host=ads.example.test", false},
        {"http://evil.test\\@ads.example.test/", false},
        {"http://ads.example.test /", false},
        {"ftp://ads.example.test/", false},
        {"ads.example.test/a", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ADServerSettings::isAllowedUrl(c.url), c.allowed) << c.url;
}

TEST_F(AdConfig, OnlyTheServerChannelCopyWithApiGetStartsADownload) {
    script({{200, "<root/>"}});
    // Carries a usable apiGet address, so the only reason for it to start nothing is that it is
    // the local copy.
    kelvo::MMChnlLocal local;
    ASSERT_TRUE(local.initParam("<response><apiGet>" + apiGet() + "</apiGet></response>"));
    manager()->onMMChnlChanged(&local);
    kelvo::MMChnlNet withoutApiGet;
    ASSERT_TRUE(withoutApiGet.initParam("<response><ad>1</ad></response>"));
    manager()->onMMChnlChanged(&withoutApiGet);
    frames(10);
    EXPECT_EQ(requests(), 0u);
    // The copy lives only until the end of this statement, so the manager must take what it needs
    // from it during the call.
    manager()->onMMChnlChanged(channelCopy(server.address()).get());
    ASSERT_TRUE(pumpUntil([&] { return requests() == 1; }));
}

TEST_F(AdConfig, TwoStartsMakeTwoRequestsPerChannelConfiguration) {
    // The channel server answers with "apiGet" naming the ad server.
    testing_support::HttpServer channel{[this](httplib::Server& s) {
        std::string reply = variant("mmchnl-apiget.xml");
        for (size_t at; (at = reply.find("SERVER")) != std::string::npos;) reply.replace(at, 6, server.address());
        s.Get("/MmChnl", [reply](const httplib::Request&, httplib::Response& res) {
            res.set_content(reply, "text/xml");
        });
    }};
    // Must be set before MMChnlManager's init(), which starts the request for the channel
    // configuration.
    kelvo::ServerSettings::setChannelServer(channel.address());
    writeAsset("ConfigAD.xml", sampleAsset("ConfigAD.xml"));
    // With no list of answers, both requests get the same good reply, in whatever order they
    // arrive.
    script({}, {200, sampleAsset("ConfigAD.xml")});
    manager()->initConfig(); // the launch starts the ad service twice
    manager()->initConfig();
    kelvo::MMChnlManager::getInstance()->init();
    ASSERT_TRUE(pumpUntil([&] { return requests() == 2; }));
    frames(30);
    // The wait above ends at the second request; the extra frames show that no third one follows.
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(manager()->getApiGetUrl(), apiGet());
}

TEST_F(AdConfig, DownloadsStillRetryingWhenTheProcessExits) {
    // Real 120 s waits: the test ends, and the process's exit must end the workers cleanly.
    script({}, {500, ""});
    manager()->setApiGet(apiGet());
    // The same address twice is not merged into one download, so two workers are left behind.
    manager()->setApiGet(apiGet());
    // Waits until both tries have reached the server, so each worker is past its first request
    // when the test ends.
    ASSERT_TRUE(pumpUntil([&] { return requests() == 2; }));
}

} // namespace
