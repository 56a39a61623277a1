// SocialResult, the base of every social record (a result code and a reason), and the
// records of a login: the authorisation part, the access-token part and the login result
// that holds both, one class of each per social platform. Each is filled from the Java
// side's text map by fixed keys:
//
//   kelvo::social::WeChatLoginResult r;
//   bool ok = r.parse(map);   // "retCode" 1 here and under both prefixes
//   r.auth.code; r.accessToken.expiresIn;
//
// Records are plain values; agents hold them through shared pointers.
#pragma once

#include "services/social/SocialDefines.h"

#include <string>

namespace kelvo {
namespace social {

class SocialResult {
public:
    virtual ~SocialResult() = default;

    // Reads "retCode" (its leading decimal number, 0 when none) and "reason", each only
    // when present; true exactly when retCode is then 1.
    virtual bool parse(const TextMap& map);
    virtual SocialRetCode getRetCode() { return retCode; }
    virtual void setRetCode(SocialRetCode code) { retCode = code; }
    virtual std::string getReason() { return reason; }
    virtual void setReason(std::string text) { reason = std::move(text); }

    SocialRetCode retCode = SOCIAL_RET_NONE;
    std::string reason;
};

// The base of the three login results.
class SocialLoginResult : public SocialResult {};

// The authorisation part of a login (keys "code", "state", "url", "lang", "country").
class SocialLoginAuthResult : public SocialResult {
public:
    bool parse(const TextMap& map) override;

    std::string code;
    std::string state;
    std::string url;
    std::string lang;
    std::string country;
};

// The access-token part of a login.
class SocialLoginAccessTokenResult : public SocialResult {
public:
    bool parse(const TextMap& map) override;

    std::string accessToken;
    int expiresIn = 0;
    int errCode = 0;
    std::string errMsg;
    std::string refreshToken;
    std::string openid;
    std::string scope;
    std::string unionid;
};

class WeChatLoginAuthResult : public SocialLoginAuthResult {};
class FBLoginAuthResult : public SocialLoginAuthResult {};
class MSDKLoginAuthResult : public SocialLoginAuthResult {};

class WeChatLoginAccessTokenResult : public SocialLoginAccessTokenResult {};
class FBLoginAccessTokenResult : public SocialLoginAccessTokenResult {};
class MSDKLoginAccessTokenResult : public SocialLoginAccessTokenResult {};

// Splits a login map into its two parts by the key prefixes "LoginAuthResult_" and
// "LoginAccessTokenResult_" and parses them; the login result's own code must be 1 first,
// and the token part is parsed only when the authorisation part succeeded. With
// `skipEmptyValues`, prefixed entries with an empty value are left out.
bool parseLoginParts(SocialResult& self, SocialLoginAuthResult& auth, SocialLoginAccessTokenResult& accessToken,
                     const TextMap& map, bool skipEmptyValues);

class WeChatLoginResult : public SocialLoginResult {
public:
    bool parse(const TextMap& map) override { return parseLoginParts(*this, auth, accessToken, map, false); }

    WeChatLoginAuthResult auth;
    WeChatLoginAccessTokenResult accessToken;
};

class FBLoginResult : public SocialLoginResult {
public:
    bool parse(const TextMap& map) override { return parseLoginParts(*this, auth, accessToken, map, false); }

    FBLoginAuthResult auth;
    FBLoginAccessTokenResult accessToken;
};

class MSDKLoginResult : public SocialLoginResult {
public:
    bool parse(const TextMap& map) override { return parseLoginParts(*this, auth, accessToken, map, true); }

    MSDKLoginAuthResult auth;
    MSDKLoginAccessTokenResult accessToken;
};

} // namespace social
} // namespace kelvo
