// Texts by key, the date and number tools, UTF-8 cutting, splitting, list files, the
// lenient base64 decoder and the shake's legs.
#include "foundation/Base64DecodeEx.h"
#include "foundation/Common.h"
#include "foundation/ConfigLeverUnlock.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Node.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Clock::useSystem(); }
};

TEST(Strings, SampleTextsByKeyWithFormatting) {
    foundation_test::useSampleData();
    Strings* strings = Strings::sharedStrings();
    for (const char* key : {"order_ok", "catcoin_ok", "order_not_exit", "energy_full", "error_net"})
        EXPECT_STRNE(strings->getCStringForKey(key), "") << key;
    char text[128];
    snprintf(text, sizeof text, strings->getCStringForKey("catcoin_ok"), 120);
    EXPECT_STREQ(text, "兑换成功！获得120猫币");
    EXPECT_STREQ(strings->getCStringForKey("no_such_key"), "");
}

TEST(Strings, MissingFileGivesEmptyTexts) {
    foundation_test::TableFiles files; // an empty folder
    EXPECT_STREQ(Strings::sharedStrings()->getCStringForKey("order_ok"), "");
}

// One language index picks both the texts and the level map's markers.
TEST(Strings, OneLanguageIndexForTextsAndMarkers) {
    foundation_test::TableFiles files;
    files.write("strings/chinese_0.xml", "<plist><dict><key>k</key><string>zero</string></dict></plist>");
    files.write("strings/chinese_1.xml", "<plist><dict><key>k</key><string>one</string></dict></plist>");
    files.write("config/LeverUnlock_0.csv", "h\n3,reward,1,10,zero,tip,1;2\n");
    files.write("config/LeverUnlock_1.csv", "h\n4,reward,1,10,one,tip,1;2\n");
    Services::get().getCurrentLanguage = [] { return 1; };
    EXPECT_STREQ(Strings::sharedStrings()->getCStringForKey("k"), "one");
    ConfigLeverUnlock markers;
    markers.loadData();
    EXPECT_EQ(markers.getInfoByLever(3), nullptr);
    ASSERT_NE(markers.getInfoByLever(4), nullptr);
    EXPECT_EQ(markers.getInfoByLever(4)->getText(), "one");
    Services::get().getCurrentLanguage = nullptr;
}

TEST_F(ClockTest, DateTextsFollowTheClock) {
    // 1 March 2016, 20:30 UTC.
    const long long march = 1456864200000LL;
    Zq_Tool* tool = Zq_Tool::sharedTool();
    EXPECT_EQ(tool->millisecondToData(march), "20160301");
    EXPECT_EQ(tool->millisecondToDataMinute(march), "201603012830");

    // 5 March 2017, 08:07 UTC: 09:07 local time in a zone one hour east of UTC.
    engine::Clock::useSimulated(1488701220000LL, 3600);
    EXPECT_EQ(tool->getDate(), "20170305");
    EXPECT_EQ(tool->getDateMinute(), "201703050907");
    EXPECT_EQ(tool->millisecondNow(), 1488701220000LL);
}

TEST(Zq_Tool, NumberTexts) {
    Zq_Tool* tool = Zq_Tool::sharedTool();
    EXPECT_EQ(tool->intToString(-42), "-42");
    EXPECT_EQ(tool->longToString(1234567890123L), "1234567890123");
    EXPECT_EQ(tool->stringToInt("17abc"), 17);
    EXPECT_EQ(tool->stringToInt("x"), 0);
    EXPECT_EQ(tool->stringToLong("-9000000000"), -9000000000L);
}

TEST(Zq_Tool, Utf8LengthAndCutting) {
    Zq_Tool* tool = Zq_Tool::sharedTool();
    const char* mixed = "ab\xE4\xB8\xAD"; // two letters and one Chinese character
    EXPECT_EQ(tool->getUtf8Length(mixed), 3);
    EXPECT_EQ(tool->subUtfString(mixed, 1, 3), "b\xE4\xB8\xAD");
    EXPECT_EQ(tool->subUtfString(mixed, 0, 99), mixed);
    EXPECT_EQ(tool->subUtfString(mixed, 3, 5), "");
    EXPECT_EQ(tool->subUtfString(mixed, 2, 2), "");
    EXPECT_EQ(tool->getUtf8Length(""), 0);
    EXPECT_EQ(tool->getUtf8Length(nullptr), 0);

    // A character cut short by the end of the text counts once and reads nothing beyond.
    // The text sits at the very end of a heap block so that reading past it is caught.
    const char truncated[] = "a\xF0\x9F";
    char* heap = new char[sizeof truncated];
    memcpy(heap, truncated, sizeof truncated);
    EXPECT_EQ(tool->getUtf8Length(heap), 2);
    EXPECT_EQ(tool->subUtfString(heap, 1, 2), "\xF0\x9F");
    EXPECT_EQ(tool->subUtfString(heap, 0, 9), truncated);
    delete[] heap;
    EXPECT_EQ(tool->getUtf8Length("\xFC"), 1);
}

TEST(Common, SplitSkipsEmptyPiecesAndAppends) {
    std::vector<std::string> out{"kept"};
    Common::split("a,,b;c,", ",;", out);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "a", "b", "c"}));
    std::vector<std::string> other;
    CommonUtil::split(";;", ";", other);
    EXPECT_TRUE(other.empty());
}

TEST(CommonUtil, ListFileLines) {
    foundation_test::TableFiles files;
    const std::string longName(140, 'n');
    files.write("sounds/list.txt", "a.mp3\r\n\r\nb.mp3\n" + longName + "\nlast.mp3");
    EXPECT_EQ(CommonUtil::getFilenameListFromTxt("sounds/list.txt"),
              (std::vector<std::string>{"a.mp3", "b.mp3", std::string(128, 'n')}));
    EXPECT_TRUE(CommonUtil::getFilenameListFromTxt("sounds/missing.txt").empty());
}

TEST(Common, ShakeLegsShrinkByTheFactor) {
    std::vector<Common::ShakeStep> steps = Common::shakeSteps(8.0f, 0.4f, 0.5f);
    ASSERT_EQ(steps.size(), 4u);
    const float amplitudes[] = {1.0f, -0.25f, 0.0625f, -0.00390625f};
    const float durations[] = {1.0f, 0.5f, 0.25f, 0.0625f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(steps[i].offset, 8.0f * amplitudes[i]) << i;
        EXPECT_FLOAT_EQ(steps[i].duration, 0.4f * durations[i]) << i;
    }
    Common::shake(nullptr, 1, 1, 0.5f, false); // nothing happens
}

// The shake on a running node, sampled frame by frame: both axes move by the same signed
// amplitude, each leg eased as it should, and the node ends where it started.
class ShakeTest : public testing_support::EngineTest {};

TEST_F(ShakeTest, ANodeShakesAlongBothAxesAndComesBack) {
    // A seed whose first draw is odd (+1) and one whose first draw is even (-1).
    long seeds[2] = {-1, -1};
    for (long seed = 1; seeds[0] < 0 || seeds[1] < 0; ++seed) {
        srand48(seed);
        seeds[lrand48() % 2 == 1 ? 0 : 1] = seed;
    }
    // Legs of 16, 8, 4 and 1 frames out and as many back (duration 16 frames, factor 1/2).
    const float frame = engine::FrameDriver::kStep, amplitude = 12.0f;
    for (int s = 0; s < 2; ++s) {
        const float sign = s == 0 ? 1.0f : -1.0f;
        engine::Node* node = engine::Node::create();
        node->setPosition(engine::Vec2(100, 200));
        scene()->addChild(node);
        srand48(seeds[s]);
        lrand48();
        lrand48();
        const long third = lrand48();
        srand48(seeds[s]);
        Common::shake(node, amplitude, 16 * frame, 0.5f, true);
        EXPECT_EQ(lrand48(), third) << "the shake draws two numbers";

        auto expectOffset = [&](int atFrame, float offset) {
            EXPECT_NEAR(node->getPositionX() - 100, sign * offset, 0.01f) << "frame " << atFrame;
            EXPECT_NEAR(node->getPositionY() - 200, sign * offset, 0.01f) << "frame " << atFrame;
        };
        const float A = amplitude;
        const std::pair<int, float> samples[] = {
            {8, A * std::pow(0.5f, 1 / 2.2f)},        // halfway out, eased in at rate 1/2.2
            {16, A},                                   // the first leg's peak
            {24, A * (1 - std::pow(0.5f, 2.2f))},     // halfway back, eased in at rate 2.2
            {32, 0},                                   // back at the start
            {40, -0.25f * A},                          // the second leg: -k^2 A in half the time
            {48, 0},
            {52, 0.0625f * A},                         // the third: k^4 A in a quarter
            {56, 0},
            {57, -0.00390625f * A},                    // the fourth: -k^8 A in a sixteenth
            {58, 0},
        };
        frames(1); // the frame in which the actions start counts no time yet
        int at = 0;
        for (const auto& [atFrame, offset] : samples) {
            frames(atFrame - at);
            at = atFrame;
            expectOffset(atFrame, offset);
        }
        frames(5);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
        EXPECT_FLOAT_EQ(node->getPositionY(), 200);
        node->removeFromParent();
    }
}

struct DecodeCase {
    const char* name;
    std::string in;
    bool ok;
    std::string out;
};

TEST(base64DecodeEx, LenientDecoding) {
    const DecodeCase cases[] = {
        {"plain", "aGVsbG8=", true, "hello"},
        {"line break in the middle", "aGVs\nbG8=", true, "hello"},
        {"foreign bytes skipped", std::string("aG\0V*sbG8=", 10), true, "hello"},
        {"two-character tail", "aGk=", true, "hi"},
        {"partial group without padding dropped", "aGVsbG8", true, "hel"},
        {"one-character tail is an error", "aGVsb=", false, ""},
        {"empty", "", true, ""},
    };
    for (const DecodeCase& c : cases) {
        std::vector<unsigned char> in(c.in.begin(), c.in.end());
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        int n = base64DecodeEx(in.data(), static_cast<unsigned>(in.size()), &out);
        if (!c.ok) {
            EXPECT_EQ(n, 0) << c.name;
            EXPECT_EQ(out, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(out, nullptr) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n)), c.out) << c.name;
        delete[] out;
    }
}

} // namespace
