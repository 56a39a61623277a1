// Parsing of the user-information records: text maps and the JSON form (Boost's JSON
// reader into a property tree).
#include "services/social/SocialUserInfo.h"

#include "core/Lexical.h"
#include "core/Log.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <exception>
#include <sstream>

namespace kelvo {
namespace social {
namespace {

namespace pt = boost::property_tree;

// The fields one platform's record has, for both forms.
struct Fields {
    std::string* openid;
    std::string* nickname;
    int* sex;
    std::string* province;
    std::string* city;
    std::string* country;
    std::string* headimgUrl;
    std::string* privilege = nullptr;
    std::string* unionid = nullptr;
    int* ret = nullptr;
    std::string* loginType = nullptr;
};

Fields baseFields(SocialUserInfo& info) {
    return {&info.openid, &info.nickname, &info.sex, &info.province, &info.city, &info.country, &info.headimgUrl};
}

void readText(const TextMap& map, const char* key, std::string* field) {
    if (!field) return;
    auto it = map.find(key);
    if (it != map.end()) *field = it->second;
}

void readInt(const TextMap& map, const char* key, int* field) {
    if (!field) return;
    auto it = map.find(key);
    if (it != map.end()) lexical::lexical_convert(it->second, *field);
}

// The map keys, in their reading order.
void parseMap(const TextMap& map, const Fields& f) {
    readText(map, "openid", f.openid);
    readText(map, "nickname", f.nickname);
    readInt(map, "sex", f.sex);
    readText(map, "city", f.city);
    readText(map, "province", f.province);
    readText(map, "country", f.country);
    readText(map, "headimgUrl", f.headimgUrl);
    readText(map, "privilege", f.privilege);
    readText(map, "unionid", f.unionid);
    readInt(map, "ret", f.ret);
    readText(map, "loginType", f.loginType);
}

// The JSON form: each member of `node` by key ("headimgurl" in small letters); integers
// must be whole numbers. Throws on a bad integer.
void readMembers(const pt::ptree& node, const Fields& f) {
    for (const auto& child : node) {
        const std::string& key = child.first;
        log2(kSocialLogTag, "rootChild.first = %s", key.c_str());
        const std::string& text = child.second.data();
        if (key == "openid") *f.openid = text;
        else if (key == "nickname") *f.nickname = text;
        else if (key == "city") *f.city = text;
        else if (key == "province") *f.province = text;
        else if (key == "country") *f.country = text;
        else if (key == "sex") *f.sex = child.second.get_value<int>();
        else if (key == "headimgurl") *f.headimgUrl = text;
        else if (key == "privilege" && f.privilege) *f.privilege = text;
        else if (key == "unionid" && f.unionid) *f.unionid = text;
        else if (key == "ret" && f.ret) *f.ret = child.second.get_value<int>();
        else if (key == "loginType" && f.loginType) *f.loginType = text;
        // "language" and any other key: skipped.
    }
}

// Reads the JSON text and walks the members of its root (or of the root's `inner`).
bool parseJson(const std::string& json, const Fields& f, const char* inner) {
    try {
        std::istringstream in(json);
        pt::ptree root;
        pt::read_json(in, root);
        readMembers(inner ? root.get_child(inner) : root, f);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool WeChatUserInfo::parse(const TextMap& map) {
    bool ok = SocialResult::parse(map);
    Fields f = baseFields(*this);
    f.privilege = &privilege;
    f.unionid = &unionid;
    parseMap(map, f);
    return ok;
}

bool WeChatUserInfo::parsejson(const std::string& json) {
    Fields f = baseFields(*this);
    f.privilege = &privilege;
    f.unionid = &unionid;
    return parseJson(json, f, nullptr);
}

bool FBUserInfo::parse(const TextMap& map) {
    bool ok = SocialResult::parse(map);
    parseMap(map, baseFields(*this));
    return ok;
}

bool FBUserInfo::parsejson(const std::string& json) {
    return parseJson(json, baseFields(*this), "root");
}

namespace {
Fields msdkFields(MSDKUserInfo& info) {
    return {&info.openid, &info.nickname,  &info.sex,     &info.province, &info.city,     &info.country,
            &info.headimgUrl, &info.privilege, &info.unionid, &info.ret,      &info.loginType};
}
} // namespace

bool MSDKUserInfo::parse(const TextMap& map) {
    bool ok = SocialResult::parse(map);
    parseMap(map, msdkFields(*this));
    return ok;
}

bool MSDKUserInfo::parsejson(const std::string& json) {
    return parseJson(json, msdkFields(*this), nullptr);
}

} // namespace social
} // namespace kelvo
