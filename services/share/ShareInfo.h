// kelvo::share::ShareInfo: one share request, a map of texts by key; each field is one
// entry. A new request holds exactly "platform" = "1" and "shareTo" = "0". A getter of a
// missing field adds it with "" (the number getters then read 0).
//
//   kelvo::share::ShareInfo info;
//   info.platForm(kelvo::share::SHARE_PLATFORM_GAME).title("Level 3").url("https://...");
//   kelvo::share::ShareManager::share(info, callback);   // sends getParams()
#pragma once

#include "services/share/ShareDefines.h"

#include <string>
#include <unordered_map>

namespace kelvo {
namespace share {

class ShareInfo {
public:
    using Params = std::unordered_map<std::string, std::string>;

    ShareInfo();

    ShareInfo& shareTo(const std::string& value) { return set("shareTo", value); }
    ShareInfo& platForm(SharePlatform platform) { return set("platform", std::to_string(platform)); }
    ShareInfo& title(const std::string& value) { return set("title", value); }
    ShareInfo& site(const std::string& value) { return set("site", value); }
    ShareInfo& siteUrl(const std::string& value) { return set("siteUrl", value); }
    ShareInfo& text(const std::string& value) { return set("text", value); }
    ShareInfo& imagePath(const std::string& value) { return set("imagePath", value); }
    ShareInfo& imageUrl(const std::string& value) { return set("imageUrl", value); }
    ShareInfo& thumbImage(const std::string& value) { return set("thumbImage", value); }
    ShareInfo& url(const std::string& value) { return set("url", value); }
    ShareInfo& action(const std::string& value) { return set("action", value); }
    ShareInfo& messageExt(const std::string& value) { return set("messageExt", value); }
    ShareInfo& shareType(ShareType type) { return set("shareType", std::to_string(type)); }
    ShareInfo& tagName(const std::string& value) { return set("tagName", value); }

    std::string getShareTo() { return get("shareTo"); }
    SharePlatform getSharePlatform() { return static_cast<SharePlatform>(getNumber("platform")); }
    std::string getTitle() { return get("title"); }
    std::string getSite() { return get("site"); }
    std::string getSiteUrl() { return get("siteUrl"); }
    std::string getText() { return get("text"); }
    std::string getImagePath() { return get("imagePath"); }
    std::string getImageUrl() { return get("imageUrl"); }
    std::string getThumbImage() { return get("thumbImage"); }
    std::string getUrl() { return get("url"); }
    std::string getAction() { return get("action"); }
    std::string getMessageExt() { return get("messageExt"); }
    ShareType getShareType() { return static_cast<ShareType>(getNumber("shareType")); }
    std::string getTagName() { return get("tagName"); }

    // A copy of the whole map: what the Java side receives.
    Params getParams() const { return _params; }

private:
    ShareInfo& set(const char* key, const std::string& value);
    std::string get(const char* key);
    int getNumber(const char* key);

    Params _params;
};

} // namespace share
} // namespace kelvo
