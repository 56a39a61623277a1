// The game's server calls and its Java calls on "com/google/extra/Extra" (through the
// engine's JNI layer).
#include "services/game/CallHelper.h"

#include "core/Base64.h"
#include "core/Http.h"
#include "core/MMChnlManager.h"
#include "core/ServerSettings.h"
#include "core/SysConfig.h"
#include "core/android/JNIHelper.h"
#include "platform/engine/platform/JniHelper.h"
#include "services/share/ServerRequest.h"
#include "services/share/ServiceServers.h"
#include "services/share/ShareManager.h"

#include <cstdlib>

namespace common {
namespace {

using kelvo::ServerRequest;
using kelvo::ServiceServers;

// Talks to two outside parties, the game's servers over HTTP and a Java class over JNI, and keeps
// no state of its own between calls. A server call escapes its values, joins them into a URL,
// passes it to fetch and picks the answer out of the body by plain text search, so a failed
// request and an empty reply take the same path. The game results, share texts and prize claims go
// through _submitGameParam and are read with _getValue. A Java call goes through callExtra, which
// finds the method and cleans up; calls that depend on a configured page first ask allowedPage.
const char kExtraClass[] = "com/google/extra/Extra";

// The body of a 200 reply; "" for any other status or a failed request.
std::string fetch(const std::string& url) {
    kelvo::http::response reply = kelvo::http::get(url);
    return reply.code == 200 ? reply.body : std::string();
}

// A code look-up: the three fields by their tags, searched from the body's start each;
// a field whose closing tag does not follow its opening tag keeps its start value.
FreeGetData lookUpCode(const std::string& server, const std::string& path, const std::string& code,
                       const char* valueTag) {
    // The result starts with state "-1", so the early return for an empty body already reports an
    // unusable reply.
    FreeGetData data;
    std::string body = fetch("http://" + server + path + kelvo::base64_encode(ServerRequest::codeValue(code)));
    if (body.empty()) return data;
    auto read = [&body](const std::string& tag, std::string& field) {
        const std::string open = "<" + tag + ">";
        const std::string close = "</" + tag + ">";
        size_t start = body.find(open);
        size_t end = body.find(close);
        // The lengths are unsigned: without the last test, a closing tag found before the end of
        // the opening one would wrap the length below to a huge number and copy the rest of the
        // body.
        if (start == std::string::npos || end == std::string::npos || end < start + open.size()) return;
        // For "<price>5</price>" the tags are found at 0 and 8 and the opening tag has 7
        // characters, so the field gets 8 - 0 - 7 = 1 character from position 7: "5".
        field = body.substr(start + open.size(), end - start - open.size());
    };
    read(valueTag, data.value);
    read("msg", data.msg);
    read("state", data.state);
    return data;
}

// The channel configuration's page when it is allowed to open; "" otherwise.
std::string allowedPage(std::string kelvo::MMChnl::*page) {
    // The member pointer selects which address of the configuration to test, so the bonus,
    // headline and activity pages share one check. A missing configuration counts as a page that
    // is not allowed, and callers only need to test for "".
    kelvo::MMChnl* chnl = kelvo::MMChnlManager::getInstance()->getMMChnl();
    if (!chnl) return std::string();
    const std::string& url = chnl->*page;
    return kelvo::ServiceServers::isAllowedLink(url) ? url : std::string();
}

// Calls a static method of the Extra class with the arguments `call` passes.
template <typename Call>
void callExtra(const char* method, const char* signature, Call call) {
    engine::JniMethodInfo t;
    // When the lookup fails, the callback does not run and t is left alone, so a missing Java
    // method turns the call into a no-op.
    if (!engine::JniHelper::getStaticMethodInfo(t, kExtraClass, method, signature)) return;
    call(t);
    // An exception left pending would disturb later JNI calls on this thread, so it is cleared
    // before native code goes on. The class reference is then deleted because a local reference
    // could otherwise pile up in a long-running native thread.
    engine::JniHelper::clearException(t.env);
    t.env->DeleteLocalRef(t.classID);
}

// Calls a static method of the Extra class that takes one text.
void callExtraWithText(const char* method, const std::string& text) {
    callExtra(method, "(Ljava/lang/String;)V", [&text](engine::JniMethodInfo& t) {
        jstring arg = kelvo::JNIHelper::string2jstring(t.env, text);
        // This leaves only the lambda: callExtra still clears the exception and releases the
        // class.
        if (!arg) return;
        t.env->CallStaticVoidMethod(t.classID, t.methodID, arg);
        engine::JniHelper::clearException(t.env);
        t.env->DeleteLocalRef(arg);
    });
}

} // namespace

FreeGetData CallHelper::useDhm(std::string code) {
    // Differs from useFreeget only in server, path and the tag that fills value; lookUpCode does
    // the rest for both.
    return lookUpCode(ServiceServers::redeemServer(), "/dhvm?value=", code, "price");
}

FreeGetData CallHelper::useFreeget(std::string code) {
    return lookUpCode(kelvo::ServerSettings::channelServer(), "/redPoint?value=", code, "segment");
}

int CallHelper::submitMmid() {
    kelvo::SysConfig* sys = kelvo::SysConfig::getInstance();
    // Each value is escaped before the whole query is encoded as base64. Once decoded, a "&"
    // inside a value is still "%26" and cannot be taken for a field separator.
    std::string query = "pid=" + ServerRequest::escape(sys->getPrjid()) + "&lsn=" + ServerRequest::escape(sys->getLsn()) +
                        "&imsi=" + ServerRequest::escape(sys->getImsi()) + "&chlid=" +
                        ServerRequest::escape(sys->getMmid()) + "&appid=" + ServerRequest::escape(sys->getAppid());
    std::string body =
        fetch("http://" + kelvo::ServerSettings::channelServer() + "/MmChnl?value=" + kelvo::base64_encode(query));
    // The match is on the exact text, so a failed request, another number or a blank inside the
    // tag gives -1.
    return body.find("<tesmo>1</tesmo>") != std::string::npos ? 1 : -1;
}

std::string CallHelper::fetchUserName(std::string lsn) {
    std::string url = "http://" + ServiceServers::userServer() + "/TavuGetUserNameServlet?lsn=" + ServerRequest::escape(lsn);
    std::string name;
    // The loop ends at the first non-empty body. A 200 reply with an empty body is retried just
    // like a failed request, with no pause between attempts, so the caller may wait for three
    // requests in a row.
    for (int attempt = 0; attempt < 3 && name.empty(); ++attempt) name = fetch(url);
    return name;
}

int CallHelper::isUserOnline(std::string jid) {
    std::string body = fetch("http://" + ServiceServers::presenceServer() + "/plugins/presence/status?jid=" +
                             ServerRequest::escape(jid) + "&type=xml");
    if (body.empty()) return 0;
    // The order of these tests matters: an unavailable or error reply can also carry an id
    // attribute, and the broad test for "priority" or "id=" further down would report it as
    // online.
    if (body.find("type=\"unavailable\"") != std::string::npos) return 2;
    if (body.find("type=\"error\"") != std::string::npos) return 0;
    if (body.find("priority") != std::string::npos || body.find("id=\"") != std::string::npos) return 1;
    return 0;
}

std::string CallHelper::getBJTime() {
    return fetch("http://" + kelvo::ServerSettings::timeServer() + "/getTime");
}

int CallHelper::doUpdateCheck(std::string v, std::string p, std::string i, std::string m) {
    // The reply is dropped, so the caller learns nothing about success, yet it still waits until
    // the request has ended.
    fetch("http://" + ServiceServers::userServer() + "/Updateapk?v=" + ServerRequest::escape(v) +
          "&p=" + ServerRequest::escape(p) + "&i=" + ServerRequest::escape(i) + "&m=" + ServerRequest::escape(m));
    return 0;
}

bool CallHelper::submitMessage(std::string u, std::string des) {
    std::string body = fetch("http://" + ServiceServers::userServer() + "/Getuadvice?u=" + ServerRequest::escape(u) +
                             "&des=" + ServerRequest::escape(des));
    // The search is case-sensitive and covers the whole body; an empty body from a failed request
    // gives false.
    return body.find("ok") != std::string::npos;
}

std::string CallHelper::_submitGameParam(std::string servlet, std::string query) {
    // The servlet name enters the path as it is, while the query is encoded as one block. Callers
    // must therefore escape the values inside the query themselves, before they join them.
    return fetch("http://" + ServiceServers::adServer() + "/" + servlet + "?value=" + kelvo::base64_encode(query));
}

int CallHelper::submitGameBonus(int level, int score, int coins, int total, int topType) {
    // Only the model is escaped here: the other added values are decimal numbers, which contain no
    // separator characters.
    std::string query = ServerRequest::identityQuery() +
                        "&model=" + ServerRequest::escape(kelvo::SysConfig::getInstance()->getMoilemodel()) +
                        "&topType=" + std::to_string(topType) + "&level=" + std::to_string(level) +
                        "&score=" + std::to_string(score) + "&coins=" + std::to_string(coins) +
                        "&total=" + std::to_string(total);
    std::string body = _submitGameParam("AlonePostServlet", query);
    // "<resultCode>3</resultCode>" gives 3. A missing tag yields "", which atoi turns into 0, so 0
    // stands both for a reported code 0 and for no usable reply.
    return std::atoi(_getValue(body, "<resultCode>", "</resultCode>").c_str());
}

kelvo::share::WXShareData CallHelper::submitWXShare(int level, int score) {
    std::string query = ServerRequest::identityQuery() + "&level=" + std::to_string(level) + "&score=" + std::to_string(score);
    std::string body = _submitGameParam("AloneShareServlet", query);
    kelvo::share::WXShareData data;
    // The code stays text here, unlike in submitGameBonus, so an absent code ("") remains distinct
    // from "0".
    data.resultCode = _getValue(body, "<resultCode>", "</resultCode>");
    data.resultMsg = _getValue(body, "<resultMsg>", "</resultMsg>");
    data.url = _getValue(body, "<url>", "</url>");
    data.title = _getValue(body, "<title>", "</title>");
    data.content = _getValue(body, "<content>", "</content>");
    return data;
}

ExchangeContactData CallHelper::submitExchangeContact(std::string prizeName, std::string name, std::string tel,
                                                      std::string address) {
    // The four texts come from the caller and may hold blanks, "&" or non-ASCII characters, so
    // each one is escaped on its own.
    std::string query = ServerRequest::identityQuery() + "&name=" + ServerRequest::escape(name) +
                        "&tel=" + ServerRequest::escape(tel) + "&address=" + ServerRequest::escape(address) +
                        "&prizename=" + ServerRequest::escape(prizeName);
    std::string body = _submitGameParam("exchange", query);
    ExchangeContactData data;
    data.content = _getValue(body, "<content>", "</content>");
    data.resultCode = _getValue(body, "<resultCode>", "</resultCode>");
    data.resultMsg = _getValue(body, "<resultMsg>", "</resultMsg>");
    data.state = _getValue(body, "<state>", "</state>");
    return data;
}

std::string CallHelper::_getValue(std::string text, std::string openTag, std::string closeTag) {
    // Delegates to the share service, so both read tagged replies by the same rule.
    return kelvo::share::ShareManager::_getValue(text, openTag, closeTag);
}

void CallHelper::openUserAgreement() {
    callExtra("openUserAgreement", "()V",
              [](engine::JniMethodInfo& t) { t.env->CallStaticVoidMethod(t.classID, t.methodID); });
}

void CallHelper::openRank() {
    std::string page = allowedPage(&kelvo::MMChnl::bonus);
    if (!page.empty()) callExtraWithText("openRank", page);
}

void CallHelper::openHeadlineDialog() {
    std::string page = allowedPage(&kelvo::MMChnl::headline);
    if (!page.empty()) callExtraWithText("openHeadlineDialog", page);
}

void CallHelper::openActivityWeb(int a, int b, int c, int d) {
    std::string page = allowedPage(&kelvo::MMChnl::activity);
    if (page.empty()) return;
    // CallStaticVoidMethod takes variable arguments that the compiler cannot check against the
    // signature: the text first, then four ints, must stay in step with
    // "(Ljava/lang/String;IIII)V".
    callExtra("openActivityWeb", "(Ljava/lang/String;IIII)V", [&](engine::JniMethodInfo& t) {
        jstring arg = kelvo::JNIHelper::string2jstring(t.env, page);
        if (!arg) return;
        t.env->CallStaticVoidMethod(t.classID, t.methodID, arg, a, b, c, d);
        engine::JniHelper::clearException(t.env);
        t.env->DeleteLocalRef(arg);
    });
}

void CallHelper::postLevelData(int a, int b, int c, int d) {
    // One allowed page is enough; the call is skipped only when both the activity and the bonus
    // page come back empty.
    if (allowedPage(&kelvo::MMChnl::activity).empty() && allowedPage(&kelvo::MMChnl::bonus).empty()) return;
    callExtra("postLevelData", "(IIII)V", [&](engine::JniMethodInfo& t) {
        t.env->CallStaticVoidMethod(t.classID, t.methodID, a, b, c, d);
    });
}

} // namespace common
