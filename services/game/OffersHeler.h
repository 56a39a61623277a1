// OffersHeler: the game's static helpers through which screens reach the platform: the
// app's Java class "com/pn/gamedemo/OffersCall", fixed platform answers (exit dialog,
// sound, language, gift control, time windows), the channel's activity page, the share
// request of a level, the reward deck and the score thresholds of a level.
//
//   OffersHeler::getWxShareInfo(level, score, [](kelvo::share::ShareInfo info) {
//       kelvo::share::ShareManager::share(info, onShared);          // main thread
//   });
//   E_ITEM_ID reward = OffersHeler::getLotteryRewardType();
//
// Call it on the main thread. At library load it fills the foundation's language hook
// (Services::getCurrentLanguage: the texts and the level map's markers).
#pragma once

#include "foundation/ItemHelper.h"
#include "services/share/ShareInfo.h"

#include <functional>
#include <string>
#include <vector>

class OffersHeler {
public:
    // Java calls on "com/pn/gamedemo/OffersCall"; nothing when the method is missing.
    static void openDialogWeb(std::string url);
    static void sendWeiXinMsgToCircle(const char* a, const char* b, const char* c);
    static void sendWeiXinToFriend(const char* a, const char* b, const char* c);
    static void showAndroidToast(std::string text);

    // The back key on the start screen always opens the game's own exit popup.
    static bool isExitFromSdk() { return false; }
    static void showExit() {}
    static void showMore() {}
    // -1: the platform has no sound preference; the stored sound settings decide.
    static int isSoundOn() { return -1; }
    static bool isEGame() { return false; }
    static bool isGM() { return false; }
    // Gift control is on: slot n shows gift popup n.
    static int getGiftCtrlFlag(int slot) { return slot; }
    static bool isCtrlGiftEnable() { return true; }
    // The language index in the names of localized files.
    static int getCurrentLanguage() { return 0; }
    // True when the engine reports the device language as Chinese.
    static bool getLanguage();
    // The free-energy time windows of the day: "start,end;start,end".
    static std::string getTimesegment() { return "12,14;18,21"; }
    static bool isSupportWxShare() { return false; }
    static std::string getSocialLoginType() { return "guest"; }
    // Opens the channel's activity page when the configuration names an allowed one.
    static bool openActivityDialog();

    // Fills `info` for sharing a level: the share server's text when it answers "0" with an
    // allowed link, else the localized texts; QQ users share to target 10 with the QQ
    // picture. Blocks up to 3 s: use the callback form on the main thread. Always true.
    static bool getWxShareInfo(kelvo::share::ShareInfo& info, int level, int score);
    // The same without blocking: the request runs on a worker, `callback` gets the filled
    // request on the main thread.
    static void getWxShareInfo(int level, int score, const std::function<void(kelvo::share::ShareInfo)>& callback);

    // The next reward type from the shuffled deck of 20 (0, 2, 1, ten 4, 3, six 7), which
    // is reshuffled after every 20 deals.
    static E_ITEM_ID getLotteryRewardType();
    // The three score thresholds of a level from "config/LeverScore.csv" ("{a,b,c}" in
    // column 1 of row `level`); empty for level 18, levels above 35, a missing row or a
    // cell not in that form.
    static std::vector<int> getLeverScoreByLever(int level);

    // The deck's next position and whether it has been built (the deck is allRewardTypes).
    static size_t LotteryRewardTypeIndex;
    static bool LotteryRewardTypeInit;
};
