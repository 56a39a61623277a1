// The user-information records: SocialUserInfo (the plain record of a failed update) and
// one class per social platform, each filled from the Java side's text map or from a JSON
// text:
//
//   kelvo::social::WeChatUserInfo info;
//   info.parse(map);                  // "retCode", "reason", "openid", "nickname", ...
//   info.parsejson(R"({"openid":"o1","sex":1})");
//
// An MSDK record keeps its own openid ... headimgUrl fields, which shadow the base fields
// (those stay empty): read it through MSDKUserInfo.
#pragma once

#include "services/social/SocialResult.h"

#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace social {

class SocialUserInfo : public SocialResult {
public:
    std::string openid;
    std::string nickname;
    int sex = 0;
    std::string province;
    std::string city;
    std::string country;
    std::string headimgUrl;
    // Extra named texts of a platform; nothing fills or reads them yet.
    std::vector<std::pair<std::string, std::string>> extras;
};

class WeChatUserInfo : public SocialUserInfo {
public:
    bool parse(const TextMap& map) override;
    // The JSON form: the root's members; false (fields read so far kept) on a malformed
    // text or a non-integer "sex".
    virtual bool parsejson(const std::string& json);

    std::string privilege;
    std::string unionid;
};

class FBUserInfo : public SocialUserInfo {
public:
    bool parse(const TextMap& map) override;
    // The JSON form: the members of the root's "root" object.
    virtual bool parsejson(const std::string& json);
};

class MSDKUserInfo : public SocialUserInfo {
public:
    // Also reads "ret" into ret, as the JSON form does; the flag is the base one.
    bool parse(const TextMap& map) override;
    virtual bool parsejson(const std::string& json);

    std::string openid;
    std::string nickname;
    int sex = 0;
    std::string province;
    std::string city;
    std::string country;
    std::string headimgUrl;
    std::string privilege;
    std::string unionid;
    int ret = 0;
    std::string loginType; // "wx" or "qq"
};

} // namespace social
} // namespace kelvo
