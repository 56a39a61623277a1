// The social records as the Java side's maps and JSON texts fill them.
#include "services/social/SocialResult.h"
#include "services/social/SocialUserInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace kelvo::social;

// A map that parses fully. Plain keys belong to the whole login, and the prefixes before the
// underscore send a key to the authorisation or token part. The tests below change one or two
// entries to see where reading stops.
TextMap fullLogin() {
    return {{"retCode", "1"},
            {"reason", "ok"},
            {"LoginAuthResult_retCode", "1"},
            {"LoginAuthResult_code", "auth-code"},
            {"LoginAuthResult_lang", "en"},
            {"LoginAccessTokenResult_retCode", "1"},
            {"LoginAccessTokenResult_expiresIn", "600"},
            {"LoginAccessTokenResult_accessToken", "tok"},
            {"LoginAccessTokenResult_openid", "o-1"}};
}

TEST(SocialRecords, FullLoginMapFillsBothParts) {
    WeChatLoginResult r;
    EXPECT_TRUE(r.parse(fullLogin()));
    EXPECT_EQ(r.getRetCode(), SOCIAL_RET_SUCCESS);
    EXPECT_EQ(r.getReason(), "ok");
    EXPECT_EQ(r.auth.code, "auth-code");
    EXPECT_EQ(r.auth.lang, "en");
    EXPECT_EQ(r.accessToken.expiresIn, 600);
    EXPECT_EQ(r.accessToken.accessToken, "tok");
    EXPECT_EQ(r.accessToken.openid, "o-1");
}

// The overall code alone does not make a login good. Here it reads as success while parse answers
// false, so callers must go by the result of parse.
TEST(SocialRecords, TokenPartWithoutItsCodeFailsTheLogin) {
    TextMap map = fullLogin();
    map.erase("LoginAccessTokenResult_retCode");
    FBLoginResult r;
    EXPECT_FALSE(r.parse(map));
    EXPECT_EQ(r.getRetCode(), SOCIAL_RET_SUCCESS);
    EXPECT_EQ(r.auth.code, "auth-code");
    EXPECT_EQ(r.accessToken.expiresIn, 600); // read, though its code is missing
}

// The parts are read in order: the whole, the authorisation, then the token. The authorisation's
// fields are filled even though its code is "0", but reading stops there and expiresIn keeps its
// 0.
TEST(SocialRecords, FailedAuthorisationLeavesTheTokenPartUnread) {
    TextMap map = fullLogin();
    map["LoginAuthResult_retCode"] = "0";
    WeChatLoginResult r;
    EXPECT_FALSE(r.parse(map));
    EXPECT_EQ(r.auth.code, "auth-code");
    EXPECT_EQ(r.accessToken.expiresIn, 0);
}

// With an overall code of 2 neither part is read, although the map still holds good values for
// both.
TEST(SocialRecords, FailedLoginLeavesBothPartsEmpty) {
    TextMap map = fullLogin();
    map["retCode"] = "2";
    MSDKLoginResult r;
    EXPECT_FALSE(r.parse(map));
    EXPECT_EQ(r.getRetCode(), 2);
    EXPECT_EQ(r.auth.code, "");
    EXPECT_EQ(r.accessToken.accessToken, "");
}

// Both records start with state "kept" and meet an empty value for it. MSDK leaves the old text,
// and WeChat overwrites it. An empty authorisation code does not fail either login, since only the
// retCode entries decide.
TEST(SocialRecords, MsdkSkipsEmptyPrefixedValuesTheOthersCopyThem) {
    TextMap map = fullLogin();
    map["LoginAuthResult_code"] = "";
    map["LoginAuthResult_state"] = "";
    MSDKLoginResult msdk;
    msdk.auth.state = "kept";
    WeChatLoginResult wechat;
    wechat.auth.state = "kept";
    EXPECT_TRUE(msdk.parse(map));
    EXPECT_TRUE(wechat.parse(map));
    EXPECT_EQ(msdk.auth.state, "kept");
    EXPECT_EQ(wechat.auth.state, "");
}

TEST(SocialRecords, KeyWithoutThePrefixsUnderscoreIsIgnored) {
    TextMap map = fullLogin();
    map["LoginAuthResultcode"] = "other";
    map["LoginAuthResult"] = "other";
    WeChatLoginResult r;
    EXPECT_TRUE(r.parse(map));
    EXPECT_EQ(r.auth.code, "auth-code");
}

// A number is read up to the first character that does not fit: "2abc" gives 2. Leading spaces and
// a minus sign are accepted, and text without leading digits gives 0, which for retCode means
// failure.
TEST(SocialRecords, NumbersReadTheirLeadingDigits) {
    struct Case {
        const char* text;
        int sex;
    } cases[] = {{"2abc", 2}, {"abc", 0}, {"", 0}, {"-1", -1}, {" 7", 7}};
    for (const Case& c : cases) {
        WeChatUserInfo info;
        info.parse({{"retCode", "1"}, {"sex", c.text}});
        EXPECT_EQ(info.sex, c.sex) << c.text;
    }
    SocialResult r;
    EXPECT_FALSE(r.parse({{"retCode", "x1"}}));
    EXPECT_EQ(r.getRetCode(), 0);
}

// parse judges the code the record holds afterwards, not whether the map had one. A record already
// set to success thus answers true for an empty map, so reusing a record can hide a missing code.
TEST(SocialRecords, MissingKeysLeaveFieldsAsTheyWere) {
    SocialResult r;
    r.setRetCode(SOCIAL_RET_SUCCESS);
    r.setReason("before");
    EXPECT_TRUE(r.parse({}));
    EXPECT_EQ(r.getReason(), "before");
}

// One map holds the keys of the three kinds of record. Each takes the ones it knows and ignores
// the rest.
TEST(SocialRecords, UserInformationFromAMap) {
    TextMap map{{"retCode", "1"},      {"openid", "o-9"},        {"nickname", "Nick"},
                {"sex", "1"},          {"city", "C"},            {"province", "P"},
                {"country", "X"},      {"headimgUrl", "http://h"}, {"privilege", "v"},
                {"unionid", "u"},      {"ret", "5"},             {"loginType", "qq"}};
    WeChatUserInfo wechat;
    EXPECT_TRUE(wechat.parse(map));
    EXPECT_EQ(wechat.openid, "o-9");
    EXPECT_EQ(wechat.headimgUrl, "http://h");
    EXPECT_EQ(wechat.unionid, "u");

    FBUserInfo fb;
    EXPECT_TRUE(fb.parse(map));
    EXPECT_EQ(fb.nickname, "Nick");
    EXPECT_EQ(fb.country, "X");

    MSDKUserInfo msdk;
    EXPECT_TRUE(msdk.parse(map));
    EXPECT_EQ(msdk.loginType, "qq");
    EXPECT_EQ(msdk.openid, "o-9");
    EXPECT_EQ(msdk.ret, 5);
    // The MSDK record's own fields shadow the base ones, which stay empty.
    const SocialUserInfo& base = msdk;
    EXPECT_EQ(base.openid, "");
    EXPECT_EQ(base.sex, 0);
}

TEST(SocialRecords, PlainUserInfoReadsOnlyCodeAndReason) {
    SocialUserInfo info;
    EXPECT_FALSE(info.parse({{"retCode", "0"}, {"reason", "no network"}, {"openid", "o"}}));
    EXPECT_EQ(info.getReason(), "no network");
    EXPECT_EQ(info.openid, "");
}

// The JSON layout differs by record: WeChat and MSDK read the top level, while Facebook needs its
// fields inside "root" and answers false without it. WeChat takes the picture from "headimgurl"
// here, not from the "headimgUrl" key used in maps. Unknown keys are ignored.
TEST(SocialRecords, JsonForms) {
    WeChatUserInfo wechat;
    EXPECT_TRUE(wechat.parsejson(
        R"({"openid":"o1","nickname":"N","sex":2,"headimgurl":"http://p","headimgUrl":"no","language":"en",)"
        R"("privilege":["a"],"unionid":"u1","other":1})"));
    EXPECT_EQ(wechat.openid, "o1");
    EXPECT_EQ(wechat.sex, 2);
    EXPECT_EQ(wechat.headimgUrl, "http://p");
    EXPECT_EQ(wechat.privilege, ""); // an array child has no text
    EXPECT_EQ(wechat.unionid, "u1");

    FBUserInfo fb;
    EXPECT_TRUE(fb.parsejson(R"({"root":{"openid":"f1","city":"C"}})"));
    EXPECT_EQ(fb.openid, "f1");
    EXPECT_EQ(fb.city, "C");
    FBUserInfo noRoot;
    EXPECT_FALSE(noRoot.parsejson(R"({"openid":"f1"})"));

    MSDKUserInfo msdk;
    EXPECT_TRUE(msdk.parsejson(R"({"openid":"m1","ret":3,"loginType":"wx"})"));
    EXPECT_EQ(msdk.ret, 3);
    EXPECT_EQ(msdk.loginType, "wx");
}

// Fields are filled as they are read, so a failure leaves a partly filled record: openid is set,
// the bad sex stops the reading and city stays empty. JSON is stricter than the maps, where "2abc"
// counts as 2.
TEST(SocialRecords, BadJsonAnswersFalseKeepingWhatWasRead) {
    WeChatUserInfo info;
    EXPECT_FALSE(info.parsejson(R"({"openid":"o1","sex":"2abc","city":"late"})"));
    EXPECT_EQ(info.openid, "o1");
    EXPECT_EQ(info.city, "");
    WeChatUserInfo broken;
    // Text cut off in the middle and empty text both answer false without throwing.
    EXPECT_FALSE(broken.parsejson("{\"openid\":"));
    EXPECT_FALSE(broken.parsejson(""));
}

} // namespace
