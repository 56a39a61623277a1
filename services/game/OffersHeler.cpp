// OffersHeler: the Java calls (through the engine's JNI layer), the share request, the
// reward deck and the score thresholds; and the language hooks it fills at library load.
#include "services/game/OffersHeler.h"

#include "core/Log.h"
#include "core/android/CoreManager.h"
#include "core/android/JNIHelper.h"
#include "foundation/CSVParser.h"
#include "foundation/GameConstants.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/platform/JniHelper.h"
#include "services/share/ServiceServers.h"
#include "services/share/ShareManager.h"
#include "services/social/SocialManager.h"

#include <cstdlib>
#include <initializer_list>
#include <stdlib.h>

// Serves the offers and sharing side of the game: Java dialogs and messages, the share request of
// a level, the lucky draw and the score table. The Java calls funnel through callOffers, and both
// forms of getWxShareInfo fill their result with fillShareInfo, so they choose between server and
// local texts alike. The draw keeps its state in static members, a deck, this read position and an
// init flag, which carry over from one call to the next.
size_t OffersHeler::LotteryRewardTypeIndex = 0;
bool OffersHeler::LotteryRewardTypeInit = false;

namespace {

const char kOffersCallClass[] = "com/pn/gamedemo/OffersCall";
const char kLogTag[] = "OffersHeler";

// Calls a static void method of OffersCall with the texts, in order.
void callOffers(const char* method, const char* signature, std::initializer_list<const char*> texts) {
    engine::JniMethodInfo t;
    if (!engine::JniHelper::getStaticMethodInfo(t, kOffersCallClass, method, signature)) return;
    // There are three slots, so a caller may pass at most three texts, and the signature must name
    // as many strings.
    jvalue args[3] = {};
    size_t count = 0;
    bool made = true;
    for (const char* text : texts) {
        jstring s = kelvo::JNIHelper::string2jstring(t.env, text ? text : "");
        // A failed conversion does not end the loop. The Java call is skipped below, but the
        // strings already made are still released.
        if (!s) made = false;
        args[count++].l = s;
    }
    if (made) t.env->CallStaticVoidMethodA(t.classID, t.methodID, args);
    engine::JniHelper::clearException(t.env);
    for (size_t i = 0; i < count; ++i)
        if (args[i].l) t.env->DeleteLocalRef(args[i].l);
    t.env->DeleteLocalRef(t.classID);
}

// The share request of a level from the share server's reply (or the localized texts).
void fillShareInfo(kelvo::share::ShareInfo& info, const kelvo::share::WXShareData& reply) {
    // The server's texts are used only as a whole: a code other than "0" or a link that is not
    // allowed discards the title and content too.
    bool fromServer = reply.resultCode == "0" && kelvo::ServiceServers::isAllowedLink(reply.url);
    info.platForm(kelvo::share::SHARE_PLATFORM_GAME);
    if (fromServer) {
        info.url(reply.url).title(reply.title).text(reply.content);
    } else {
        Strings* strings = Strings::sharedStrings();
        info.url(strings->getCStringForKey("qq_share_url"))
            .title(strings->getCStringForKey("qq_share_title"))
            .text(strings->getCStringForKey("qq_share_content"));
    }
    // Set before the login is looked at, so that a player with no user info, or with another login
    // type, still has a target.
    info.shareTo("1");

    // The cast gives null when there is no user or the object is of another type, which is why
    // both branches test user first.
    auto user = std::dynamic_pointer_cast<kelvo::social::MSDKUserInfo>(
        kelvo::social::SocialManager::getUserInfo(kelvo::social::SOCIAL_TYPE_MSDK));
    if (user && user->loginType == "wx") {
        info.shareTo("1");
    } else if (user && user->loginType == "qq") {
        info.shareTo("10");
        info.imageUrl(kelvo::ServiceServers::qqShareImage());
    }
    // The share text is the player's feed: its length only.
    if (fromServer)
        kelvo::log2(kLogTag, "getWxShareInfo:content=<%zu bytes>", reply.content.size());
    else
        kelvo::log2(kLogTag, "getWxShareInfo===null");
}

// Forward pass: position i swaps with a position drawn from 0..i.
void shuffle(std::vector<int>& deck) {
    for (size_t i = 1; i < deck.size(); ++i) {
        // The remainder by i + 1 lets a card stay in place: for i = 2 the draw is 0, 1 or 2.
        // Starting at 1 also leaves empty and one-card decks untouched.
        size_t j = static_cast<size_t>(lrand48()) % (i + 1);
        if (i != j) std::swap(deck[i], deck[j]);
    }
}

// The one language index of the texts and the level map's markers.
struct LanguageHooks {
    LanguageHooks() { Services::get().getCurrentLanguage = &OffersHeler::getCurrentLanguage; }
};
const LanguageHooks languageHooks;

} // namespace

void OffersHeler::openDialogWeb(std::string url) {
    callOffers("openDialogWeb", "(Ljava/lang/String;)V", {url.c_str()});
}

void OffersHeler::sendWeiXinMsgToCircle(const char* a, const char* b, const char* c) {
    callOffers("sendWeiXinMsgToCircle", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {a, b, c});
}

void OffersHeler::sendWeiXinToFriend(const char* a, const char* b, const char* c) {
    callOffers("sendWeiXinToFriend", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {a, b, c});
}

void OffersHeler::showAndroidToast(std::string text) {
    callOffers("showToast", "(Ljava/lang/String;)V", {text.c_str()});
}

bool OffersHeler::getLanguage() {
    engine::Application* app = engine::Application::getInstance();
    return app && app->getCurrentLanguageCode() == "zh";
}

bool OffersHeler::openActivityDialog() {
    // The address is checked before open is called, so a page that is not allowed is never opened
    // from here.
    if (!kelvo::ServiceServers::isAllowedLink(kelvo::activity::getUrl())) return false;
    return kelvo::activity::open();
}

bool OffersHeler::getWxShareInfo(kelvo::share::ShareInfo& info, int level, int score) {
    fillShareInfo(info, kelvo::share::ShareManager::submitWXShare(level, score));
    return true;
}

void OffersHeler::getWxShareInfo(int level, int score,
                                 const std::function<void(kelvo::share::ShareInfo)>& callback) {
    // The callback is captured by copy, so it stays valid even if the reply arrives after this
    // function has returned. An empty callback is tolerated, but the request is still sent.
    kelvo::share::ShareManager::submitWXShare(level, score, [callback](kelvo::share::WXShareData reply) {
        kelvo::share::ShareInfo info;
        fillShareInfo(info, reply);
        if (callback) callback(info);
    });
}

E_ITEM_ID OffersHeler::getLotteryRewardType() {
    if (!LotteryRewardTypeInit || allRewardTypes.empty()) {
        LotteryRewardTypeInit = true;
        // The deck has 3 + 10 + 1 + 6 = 20 cards. One pass therefore hands out exactly ten hammers
        // and six reshuffles; only their order is random.
        for (int id : {0, 2, 1}) allRewardTypes.push_back(id);
        allRewardTypes.insert(allRewardTypes.end(), 10, ITEM_ID_HAMMER);
        allRewardTypes.push_back(ITEM_ID_ENERGY);
        allRewardTypes.insert(allRewardTypes.end(), 6, ITEM_ID_RESHUFFLE);
        shuffle(allRewardTypes);
    }
    // After the 20th draw the index is 20, so the same cards are shuffled again and dealt from 0.
    // The counts hold for each pass, not across two.
    if (LotteryRewardTypeIndex >= allRewardTypes.size()) {
        LotteryRewardTypeIndex = 0;
        shuffle(allRewardTypes);
    }
    return static_cast<E_ITEM_ID>(allRewardTypes[LotteryRewardTypeIndex++]);
}

std::vector<int> OffersHeler::getLeverScoreByLever(int level) {
    // These levels get an empty list without the table being read, so callers must check the size
    // before indexing.
    if (level == 18 || level > 35) return {};
    CSVParser table("config/LeverScore.csv");
    const std::string cell = CSVParser::cellOf(table[level], 1);
    // "{a,b,c}": a from the second character to the first ",", b between the commas, c
    // from the second "," to the "}".
    if (cell.empty() || cell[0] != '{') return {};
    // For "{100,200,300}" the positions are 4, 8 and 12, which cut out "100", "200" and "300". A
    // missing separator passes npos on, because npos + 1 would wrap to 0 and restart the search at
    // the front; the single test of close then catches every case.
    size_t first = cell.find(',');
    size_t second = first == std::string::npos ? first : cell.find(',', first + 1);
    size_t close = second == std::string::npos ? second : cell.find('}', second + 1);
    if (close == std::string::npos) return {};
    return {std::atoi(cell.substr(1, first - 1).c_str()), std::atoi(cell.substr(first + 1, second - first - 1).c_str()),
            std::atoi(cell.substr(second + 1, close - second - 1).c_str())};
}
