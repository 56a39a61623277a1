// Parsing of the result records from the Java side's text maps.
#include "services/social/SocialResult.h"

#include "core/Lexical.h"

namespace kelvo {
namespace social {
namespace {

// Turns the Java side's flat text maps into result records. The base parse reads the code and
// reason, and the two part records add their own fields. parseLoginParts splits one login map by
// key prefix and runs those parsers in turn, stopping at the first whose code is not 1.
const char kAuthPrefix[] = "LoginAuthResult_";
const char kAccessTokenPrefix[] = "LoginAccessTokenResult_";

// Copies the value of `key` into `field` when the map holds it.
void readText(const TextMap& map, const char* key, std::string& field) {
    // A missing key leaves the field alone, so a record parsed twice keeps its older value there.
    auto it = map.find(key);
    if (it != map.end()) field = it->second;
}

// The leading decimal number of the value, 0 when there is none; only when present.
void readInt(const TextMap& map, const char* key, int& field) {
    auto it = map.find(key);
    if (it != map.end()) lexical::lexical_convert(it->second, field);
}

bool startsWith(const std::string& text, const char* prefix, size_t length) {
    // compare cuts the range to the text's length, so a key shorter than the prefix just fails to
    // match.
    return text.compare(0, length, prefix) == 0;
}

} // namespace

bool SocialResult::parse(const TextMap& map) {
    auto it = map.find("retCode");
    if (it != map.end()) {
        int code = 0;
        lexical::lexical_convert(it->second, code);
        retCode = static_cast<SocialRetCode>(code);
    }
    readText(map, "reason", reason);
    return retCode == SOCIAL_RET_SUCCESS;
}

bool SocialLoginAuthResult::parse(const TextMap& map) {
    // The remaining fields are read even when the code reports a failure.
    bool ok = SocialResult::parse(map);
    readText(map, "code", code);
    readText(map, "state", state);
    readText(map, "url", url);
    readText(map, "lang", lang);
    readText(map, "country", country);
    return ok;
}

bool SocialLoginAccessTokenResult::parse(const TextMap& map) {
    bool ok = SocialResult::parse(map);
    readText(map, "accessToken", accessToken);
    readInt(map, "expiresIn", expiresIn);
    readInt(map, "errCode", errCode);
    readText(map, "errMsg", errMsg);
    readText(map, "refreshToken", refreshToken);
    readText(map, "openid", openid);
    readText(map, "scope", scope);
    readText(map, "unionid", unionid);
    return ok;
}

bool parseLoginParts(SocialResult& self, SocialLoginAuthResult& auth, SocialLoginAccessTokenResult& accessToken,
                     const TextMap& map, bool skipEmptyValues) {
    // The qualified name bypasses virtual dispatch; a plain self.parse(map) would enter the login
    // result's override, which calls this function again without end.
    if (!self.SocialResult::parse(map)) return false;
    // sizeof counts the closing null character, hence the minus one: 16 for the first prefix, 23
    // for the second.
    constexpr size_t authLength = sizeof(kAuthPrefix) - 1;
    constexpr size_t tokenLength = sizeof(kAccessTokenPrefix) - 1;
    TextMap authMap;
    TextMap tokenMap;
    for (const auto& entry : map) {
        if (skipEmptyValues && entry.second.empty()) continue;
        // "LoginAuthResult_code" lands in authMap as "code"; keys with neither prefix, such as
        // "retCode", go to neither map.
        if (startsWith(entry.first, kAuthPrefix, authLength))
            authMap.emplace(entry.first.substr(authLength), entry.second);
        else if (startsWith(entry.first, kAccessTokenPrefix, tokenLength))
            tokenMap.emplace(entry.first.substr(tokenLength), entry.second);
    }
    // On failure here the authorisation fields are already filled, while the token record stays
    // untouched.
    if (!auth.parse(authMap)) return false;
    return accessToken.parse(tokenMap);
}

} // namespace social
} // namespace kelvo
