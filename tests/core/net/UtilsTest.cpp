// Number and text conversions, the text functions, the local clock and the network time.
#include "core/Utils.h"
#include "core/Lexical.h"
#include "core/ServerSettings.h"
#include "core/android/SysConfigAndroid.h"
#include "platform/engine/base/Clock.h"
#include "tests/support/LoopbackHttp.h"

#include <gtest/gtest.h>

namespace {

using kelvo::lexical::lexical_convert;

// Checks conversions between text and numbers, splitting and cutting of text, local dates, network
// time and device defaults by comparing exact results for fixed inputs. Many calls store through a
// reference argument, so the tests fill it with a recognisable value first and can tell "stored a
// default" from "left alone". The simulated clock and the time server address are global settings:
// a fixture puts the clock back after its test, and each network test sets its own address before
// asking. The device tests run without any Java side.
TEST(Lexical, TextToBool) {
    const std::pair<const char*, bool> cases[] = {{"true", true}, {"TrUe", true},  {"TRUE", true},
                                                  {"1", false},   {"yes", false},  {"false", false},
                                                  {"", false},    {"true ", false}};
    for (const auto& c : cases) {
        // Starts at the opposite of the expected value, so a conversion that stores nothing fails
        // the check. For "1" it starts true and has to be set to false.
        bool b = !c.second;
        lexical_convert(c.first, b);
        EXPECT_EQ(b, c.second) << c.first;
    }
    // A null text stores false too, over the true set here. The cast gives the null pointer the
    // text type.
    bool b = true;
    lexical_convert(static_cast<const char*>(nullptr), b);
    EXPECT_FALSE(b);
}

TEST(Lexical, TextToNumbers) {
    int i = -1;
    lexical_convert(std::string("12abc"), i);
    EXPECT_EQ(i, 12);
    // Text without a number stores 0 in an int, replacing the 12 from the call before, while the
    // unsigned form below keeps its 77.
    lexical_convert("abc", i);
    EXPECT_EQ(i, 0);
    unsigned int u = 77;
    lexical_convert("xyz", u); // no number: unchanged
    EXPECT_EQ(u, 77u);
    long long ll = 5;
    // Below the 32-bit minimum of -2147483648, so passing through an int would change the value.
    lexical_convert("-9000000000", ll);
    EXPECT_EQ(ll, -9000000000LL);
    unsigned long long ull = 0;
    // 2^64 - 1, the largest value the type holds; a signed 64-bit step could not represent it.
    lexical_convert("18446744073709551615", ull);
    EXPECT_EQ(ull, 18446744073709551615ULL);
    // Seven decimals are kept and the rest is cut, not rounded: the eighth decimal is 5, so
    // rounding would give 3.1415927.
    double d = 0;
    lexical_convert("3.14159265358", d);
    EXPECT_DOUBLE_EQ(d, 3.1415926);
    EXPECT_DOUBLE_EQ(kelvo::lexical::atof("12"), 12.0);
    EXPECT_DOUBLE_EQ(kelvo::lexical::atof(nullptr), 0.0);
    float f = 0;
    lexical_convert("2.5", f);
    EXPECT_FLOAT_EQ(f, 2.5f);
}

TEST(Lexical, NumbersToText) {
    std::string s;
    // A float is written with seven decimals and a double with sixteen. The same string takes
    // every result, so each conversion must replace the text and not append to it.
    lexical_convert(0.1f, s);
    EXPECT_EQ(s, "0.1000000");
    lexical_convert(1.5, s);
    EXPECT_EQ(s, "1.5000000000000000");
    lexical_convert(-42, s);
    EXPECT_EQ(s, "-42");
    lexical_convert(true, s);
    EXPECT_EQ(s, "true");
    lexical_convert(18446744073709551615ULL, s);
    EXPECT_EQ(s, "18446744073709551615");
}

TEST(Utils, SplitString) {
    using V = std::vector<std::string>;
    // Empty pieces are kept in the middle, at the end and at the start, yet an empty text gives no
    // piece at all rather than one empty piece.
    EXPECT_EQ(kelvo::utils::splitString("a;;b", ";"), (V{"a", "", "b"}));
    EXPECT_EQ(kelvo::utils::splitString("a;b;", ";"), (V{"a", "b", ""}));
    EXPECT_EQ(kelvo::utils::splitString(";a", ";"), (V{"", "a"}));
    EXPECT_EQ(kelvo::utils::splitString("", ";"), V{});
    EXPECT_EQ(kelvo::utils::splitString("abc", ";"), V{"abc"});
    // An empty separator splits nothing and returns the text whole.
    EXPECT_EQ(kelvo::utils::splitString("abc", ""), V{"abc"});
    EXPECT_EQ(kelvo::utils::splitString("1::2::3", "::"), (V{"1", "2", "3"}));
}

TEST(Utils, Utf8CountsAndCuts) {
    // The literal is broken before the b because a hex escape takes every hex digit that follows:
    // \xADb would be read as one escape.
    const char* mixed = "a\xC3\xA9\xE4\xB8\xAD"
                        "b\xE6\x96\x87"; // a é 中 b 文: 5 characters
    EXPECT_EQ(kelvo::utils::getUtf8Length(mixed), 5u);
    EXPECT_EQ(kelvo::utils::getUtf8Length(""), 0u);
    EXPECT_EQ(kelvo::utils::getUtf8Length("ab\xE4"), 3u); // a cut last character counts one
    // Positions count characters, not bytes, and the last argument is an end that is not included:
    // 1 to 2 gives one character, 3 to 3 none. A start past the fifth character gives an empty
    // text, and an end of 100 stops at the last character.
    EXPECT_EQ(kelvo::utils::subUtfString(mixed, 7, 9), "");
    EXPECT_EQ(kelvo::utils::subUtfString(mixed, 2, 100), "\xE4\xB8\xAD"
                                                         "b\xE6\x96\x87");
    EXPECT_EQ(kelvo::utils::subUtfString(mixed, 1, 2), "\xC3\xA9");
    EXPECT_EQ(kelvo::utils::subUtfString(mixed, 3, 3), "");
    // The 3 matches a, b and c: the three-byte character is not counted, nor is what follows the
    // line break.
    EXPECT_EQ(kelvo::utils::getAscLength("ab\xE4\xB8\xAD"
                                         "c\nde"),
              3u);
    EXPECT_EQ(kelvo::utils::getStringLengthAdvance("ab\xE4\xB8\xAD"), 4); // 2 x 3 characters - 2
    EXPECT_EQ(kelvo::utils::getStringLengthAdvance(nullptr), 0);
    // Two single bytes, then three-byte characters: a cut inside one is moved back before it.
    EXPECT_EQ(kelvo::utils::subStringAdvance("ab\xE4\xB8\xAD\xE6\x96\x87", 6), "ab\xE4\xB8\xAD");
    // Byte 5 is already a boundary (2 + 3), so nothing moves; the limit of 6 above falls inside
    // the next character and goes back to the same 5.
    EXPECT_EQ(kelvo::utils::subStringAdvance("ab\xE4\xB8\xAD\xE6\x96\x87", 5), "ab\xE4\xB8\xAD");
    EXPECT_EQ(kelvo::utils::subStringAdvance("abc", 100), "abc");
    EXPECT_EQ(kelvo::utils::subStringAdvance(nullptr, 3), "");
}

class UtilsClock : public ::testing::Test {
protected:
    // The simulated time is global; without this, later tests would go on reading it.
    void TearDown() override { engine::Clock::useSystem(); }
};

TEST_F(UtilsClock, LocalDateAndTime) {
    // 2026-03-01 00:00:00 local time, the clock's zone 8 hours east of UTC.
    engine::Clock::useSimulated(1772323200000LL - 8 * 3600 * 1000LL, 8 * 3600);
    EXPECT_EQ(kelvo::utils::getDate(), "20260301");
    EXPECT_EQ(kelvo::utils::getTimeOfDay(), "000000");
    // Days count from 0: January's 31 and February's 28 lie before March 1, which gives 59.
    EXPECT_EQ(kelvo::utils::getDayOfYear(), 59);
    EXPECT_EQ(kelvo::utils::getSecondOfDay(), 0);
    // The result is a minute longer than the time left in the day: 86400 - 0 + 60 = 86460 here,
    // and 86400 - 86399 + 60 = 61 after the advance.
    EXPECT_EQ(kelvo::utils::getSecondToNextDay(), 86460);
    engine::Clock::advance(86399);
    EXPECT_EQ(kelvo::utils::getTimeOfDay(), "235959");
    EXPECT_EQ(kelvo::utils::getSecondOfDay(), 86399);
    EXPECT_EQ(kelvo::utils::getSecondToNextDay(), 61);
}

TEST(NetTime, ReadsTheTimeServer) {
    // The handler captures reply and status by reference, so assigning to them between calls
    // changes the next answer. Both are declared before the server and so outlive it.
    std::string reply = "1700000000000";
    int status = 200;
    testing_support::HttpServer server([&](httplib::Server& s) {
        s.Get("/getTime", [&](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(reply, "text/plain");
        });
    });
    kelvo::ServerSettings::setTimeServer(server.address());

    long long ms = 1;
    EXPECT_TRUE(kelvo::utils::getNetTime(ms));
    EXPECT_EQ(ms, 1700000000000LL);
    std::chrono::system_clock::time_point t;
    EXPECT_TRUE(kelvo::utils::getNetTime(t));
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(),
              1700000000000LL);

    reply = "abc"; // 200 without a number: the millisecond form stores 0, the time point nothing
    EXPECT_FALSE(kelvo::utils::getNetTime(ms));
    EXPECT_EQ(ms, 0);
    // The time point still holds the value from the successful call, which shows that a failed one
    // does not touch it.
    EXPECT_FALSE(kelvo::utils::getNetTime(t));
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(),
              1700000000000LL);

    // The body is a valid number again, so only the status of 500 can be the reason for failure,
    // and this time the 7 stays.
    reply = "1700000000000";
    status = 500;
    ms = 7;
    EXPECT_FALSE(kelvo::utils::getNetTime(ms));
    EXPECT_EQ(ms, 7);
    EXPECT_EQ(server.targets().back(), "/getTime");
}

TEST(NetTime, UnreachableServerLeavesTheArgument) {
    kelvo::ServerSettings::setTimeServer(testing_support::refusedAddress());
    // A refused connection acts like an error status: false, with the argument as it was.
    long long ms = 7;
    EXPECT_FALSE(kelvo::utils::getNetTime(ms));
    EXPECT_EQ(ms, 7);
}

// The country index is computed from the country once; later calls answer the stored one.
TEST(DeviceInformation, CountryIndexIsComputedOnce) {
    // Counts the questions and lets the answer change, so a second computation would show both in
    // the index and in the count.
    struct Counting : kelvo::SysConfig {
        std::string getCountry() override {
            ++asked;
            return country;
        }
        int asked = 0;
        std::string country = "GB";
    } sys;
    EXPECT_EQ(sys.getCountryIndex(), 37);
    // A different country now must not matter: the index stays 37 and getCountry has still been
    // called once.
    sys.country = "US";
    EXPECT_EQ(sys.getCountryIndex(), 37);
    EXPECT_EQ(sys.asked, 1);
}

// Without a Java side (no VM, as also without the Java class: init stops before the first
// call) every text is empty and every question answers its default.
TEST(DeviceInformation, WithoutTheJavaSideEveryAnswerIsItsDefault) {
    kelvo::SysConfigAndroid sys;
    sys.init();
    const std::string texts[] = {sys.getExtPath(),    sys.getWritablePath(), sys.getImsi(),       sys.getImei(),
                                 sys.getLsn(),        sys.getMacaddress(),   sys.getMobile(),     sys.getMoilemodel(),
                                 sys.getSystemVersion(), sys.getAppid(),     sys.getPrjid(),      sys.getMmid(),
                                 sys.getMmAppid(),    sys.getPackage(),      sys.getAppName(),    sys.getAppVersion(),
                                 sys.getCountry(),    sys.getWeChatOpenId(), sys.getWeChatSecret(),
                                 sys.getAppDownloadURL(), sys.getAdvertisingId()};
    for (const std::string& text : texts) EXPECT_EQ(text, "");
    EXPECT_EQ(sys.getPayTimes(), 0);
    EXPECT_EQ(sys.getNetState(), 0);
    EXPECT_FALSE(sys.get_app_installed("com.tencent.mm"));
    EXPECT_EQ(sys.get_ElapsedRealtime(), 0);
    // The index that an empty country gives.
    EXPECT_EQ(sys.getCountryIndex(), 13);
    // Returns nothing to compare; the test only needs the call to come back.
    sys.setStringToPasterBoard("nothing happens");
    // Every key is present even when its value is empty, and the spacing around the colons is part
    // of the comparison.
    EXPECT_EQ(sys.genAppJsonString(), "{\"lsn\" : \"\",\"imsi\" : \"\",\"mobile\" : \"\",\"tesmoPrjId\" : \"\","
                                      "\"tesmoAppId\" : \"\",\"mmChannel\" : \"\",\"version\" : \"\",\"packageName\" : \"\"}");
}

} // namespace
