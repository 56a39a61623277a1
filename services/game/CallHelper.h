// common::CallHelper: the game's plain requests to the maker's servers and its calls into
// the app's Java class "com/google/extra/Extra". Every request is one synchronous GET on
// the calling thread (keep them off the main thread), its reply read as plain text:
//
//   common::FreeGetData d = common::CallHelper::useFreeget(code);   // free-energy thread
//   if (d.state == "1") ... d.value ...
//
// Every value put into a request (identity, codes, names, texts) is percent-encoded, so no
// value can add or change a field. A reply counts only with status 200: any other reply
// reads as an empty body. The pages from the channel configuration ("bonus", "headline",
// "activity") open only when they are http(s) addresses on an allowed host
// (kelvo::ServiceServers::isAllowedLink).
#pragma once

#include "services/share/ShareDefines.h"

#include <string>

namespace common {

// The reply of a code look-up (a plain value: copied and moved as a whole).
struct FreeGetData {
    std::string value;        // "price" of a redeem-code reply, "segment" of a free-energy one
    std::string msg;          // the server's message for the player
    std::string state = "-1"; // "1": the code was accepted; "-1": no usable reply
};

// The reply of a prize claim through the servlet.
struct ExchangeContactData {
    std::string resultCode;
    std::string resultMsg;
    std::string content;
    std::string state;
};

class CallHelper {
public:
    // Code look-ups: the redeem-code server's "/dhvm" and the channel server's "/redPoint".
    static FreeGetData useDhm(std::string code);
    static FreeGetData useFreeget(std::string code);
    // The channel server's "/MmChnl": 1 when the reply holds "<tesmo>1</tesmo>", else -1.
    static int submitMmid();
    // The user server's name for an lsn; up to 3 attempts; "" when none answered.
    static std::string fetchUserName(std::string lsn);
    // The presence server: 0 unknown or offline, 1 online, 2 unavailable.
    static int isUserOnline(std::string jid);
    // The time server's "/getTime" body.
    static std::string getBJTime();
    // The user server's "/Updateapk"; always 0.
    static int doUpdateCheck(std::string v, std::string p, std::string i, std::string m);
    // The user server's "/Getuadvice"; true when the reply holds "ok".
    static bool submitMessage(std::string u, std::string des);

    // The ad server's "/<servlet>?value=" and the base64 of the query; the body of a 200 reply.
    static std::string _submitGameParam(std::string servlet, std::string query);
    // "AlonePostServlet": the reply's resultCode as a number (0 when none).
    static int submitGameBonus(int level, int score, int coins, int total, int topType);
    // "AloneShareServlet": the share text of a level.
    static kelvo::share::WXShareData submitWXShare(int level, int score);
    // "exchange": a prize claim; the prize name is sent last.
    static ExchangeContactData submitExchangeContact(std::string prizeName, std::string name, std::string tel,
                                                     std::string address);
    // The text between the first opening tag and the first closing tag after it, or "".
    static std::string _getValue(std::string text, std::string openTag, std::string closeTag);

    // Java calls on "com/google/extra/Extra"; the page calls only with an allowed page of
    // the channel configuration, postLevelData only with an allowed activity or rank page.
    static void openUserAgreement();
    static void openRank();
    static void openHeadlineDialog();
    static void openActivityWeb(int a, int b, int c, int d);
    static void postLevelData(int a, int b, int c, int d);
};

} // namespace common
