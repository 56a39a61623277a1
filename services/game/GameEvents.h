// GameEvents: the statistics vocabulary of the whole game, as the level, the screens and
// the services send it: every event id and label text, the label formats with a number,
// the level-progress names and the sources of the money reports. Screens send them through
// EventDataU (or kelvo::tj::DataTJManager for level progress and money):
//
//   EventDataU::onEvent(GameEvents::levelId(level), GameEvents::LEVEL_WIN_NEXT);
//   EventDataU::onEvent(GameEvents::TAP_MAP, GameEvents::mapLevel(level));
//   EventDataU::onEvent(GameEvents::levelId(level), GameEvents::VALUE_SCORE, score);
//   kelvo::tj::DataTJManager::pay(price, 1, GameEvents::PAY_SOURCE_NEWBIE_GIFT);
//
// Ids and labels are the analytics' own texts, spellings included ("retuen").
#pragma once

#include <string>

struct GameEvents {
    // --- Tutorial: "new_guide" with showGuide / finishGuide of the step id.
    static constexpr const char* NEW_GUIDE = "new_guide";
    static std::string showGuide(int step);   // "show_%d"
    static std::string finishGuide(int step); // "finish_%d"

    // --- The level screen and its popups: the id is levelId(level number).
    static std::string levelId(int level); // "level_%d"
    static constexpr const char* LEVEL_STOP = "stop";                   // pause button
    static std::string levelStopChoice(int choice);                     // "stop_%d": 1 restart, 2 map, 3 resume
    static constexpr int STOP_RESTART = 1;
    static constexpr int STOP_BACK_TO_MAP = 2;
    static constexpr int STOP_RESUME = 3;
    static constexpr const char* LEVEL_WIN_NEXT = "win_next";           // won popup, next
    static constexpr const char* LEVEL_FAIL_CANCEL = "fail_cancel";     // failed popup, close
    static constexpr const char* LEVEL_RESTART = "restart";             // failed popup, try again
    static constexpr const char* LEVEL_RELIVE_CANCEL = "relive_cancel"; // out of moves, close
    static constexpr const char* LEVEL_RESURGENCE = "resurgence";       // out of moves, buy
    // Value events of a won level (EventDataU::onEvent(levelId, label, value)).
    static constexpr const char* VALUE_SCORE = "score";
    static constexpr const char* VALUE_LEFT_STEP = "level_left_step";
    static constexpr const char* VALUE_USED_STEP = "level_used_step";

    // --- A booster button of the level screen: "tap_game" with boosterTap(booster).
    static constexpr const char* TAP_GAME = "tap_game";
    // "bomb", "rainbow", "hammer", "add5", "refresh" for boosters 0, 2, 4, 6, 7; "" for others.
    static std::string boosterTap(int booster);

    // --- Energy shop.
    static constexpr const char* TAP_LIFE = "tap_life";
    static constexpr const char* LIFE_RECOVER = "recover";
    static std::string lifePack(int itemId); // "id_%d" (packs 8, 9, 10)

    // --- Start screen.
    static constexpr const char* TAP_TITLE = "tap_title";
    static constexpr const char* TITLE_START = "start";
    static constexpr const char* TITLE_NEW_GIFT = "new_gift";
    static constexpr const char* TITLE_NEW_GIFT_BUY = "new_gift_buy";
    static constexpr const char* TITLE_RED_GIFT = "red_gift";
    static constexpr const char* TITLE_RED_GIFT_BUY = "red_gift_buy";
    static constexpr const char* TITLE_PURPLE_GIFT = "purple_gift";
    static constexpr const char* TITLE_PURPLE_GIFT_BUY = "purple_gift_buy";
    static constexpr const char* TITLE_FREE = "free";
    static constexpr const char* TITLE_FREE_RECEIVE = "free_receive";
    static constexpr const char* TITLE_THANKSGIVING_PACK_BUY = "thanksgiving_pack_buy";

    // --- Level map.
    static constexpr const char* TAP_MAP = "tap_map";
    static std::string mapLevel(int level);   // "map%d"
    static std::string mapChest(int itemId);  // "get_chests_%d"
    static constexpr const char* MAP_VIP = "vip";
    static constexpr const char* MAP_VIP_BUY = "vip_buy";
    static constexpr const char* MAP_FREE_ENERGY = "freeEnergy";
    static constexpr const char* MAP_DAILY_TASK = "dailytask";
    static constexpr const char* MAP_NEW_TASK = "newTask";
    static constexpr const char* MAP_BAG = "bag";
    static constexpr const char* MAP_DIAMOND = "diamond";
    static constexpr const char* MAP_DIAMOND_FREE = "diamond_free";
    static constexpr const char* MAP_CAT_COINS = "catCoins";
    static constexpr const char* MAP_LIFE = "life";
    static constexpr const char* MAP_SHOP = "shop";
    static constexpr const char* MAP_THANKSGIVING = "thanksgiving";
    static constexpr const char* MAP_STAR_AWARD = "starAward";
    static constexpr const char* MAP_WHEEL = "wheel";
    static constexpr const char* MAP_DELICIOUS = "delicious";
    static constexpr const char* MAP_BACK = "retuen";
    static constexpr const char* MAP_HELP = "help";
    static constexpr const char* MAP_SIGNIN = "signin";
    static constexpr const char* MAP_OUT = "out";

    static constexpr const char* TAP_SIGNIN = "tap_signin";
    static constexpr const char* SIGNIN_SIGNIN = "signin";
    static constexpr const char* TAP_WHEEL = "tap_wheel";
    static constexpr const char* WHEEL_START = "start";

    // --- Side mode.
    static constexpr const char* TAP_DELICIOUS = "tap_delicious";
    static constexpr const char* DELICIOUS_START = "start";
    static constexpr const char* DELICIOUS_PAY = "pay";
    static constexpr const char* DELICIOUS_MORE_STEP5 = "morestep5";
    static constexpr const char* DELICIOUS_BUY = "buy";
    static constexpr const char* DELICIOUS_SHARE = "share";
    static constexpr const char* DELICIOUS_FINISH = "finish";

    // --- Shops: each id with shopIndex (tapped) and shopIndexBought (delivered or sold).
    static constexpr const char* TAP_SHOP_DIAMOND = "tap_shop_diamond";
    static constexpr const char* TAP_SHOP_CAT_COINS = "tap_shop_catCoins";
    static constexpr const char* TAP_SHOP_ITEM = "tap_shop_item";
    static constexpr const char* TAP_SHOP_GIFT = "tap_shop_gift";
    static std::string shopIndex(int index);       // "index_%d"
    static std::string shopIndexBought(int index); // "index_%d_buy"

    // --- Buttons and ads: "click_btn" with an ad position (EventDataU::onEventShowAd) or a number.
    static constexpr const char* CLICK_BTN = "click_btn";
    static constexpr int BTN_STORE = 104;
    static constexpr int BTN_REDEEM = 103;
    // "click_pay" with the screen's tag: EventDataU::onEventClickPay(tag text, 0).
    static constexpr const char* CLICK_PAY = "click_pay";
    // "use_tool": EventDataU::onEventUseTool(level, booster).
    static constexpr const char* USE_TOOL = "use_tool";
    // Sent with an absent label: kelvo::tj::DataTJManager::event(QUICK_CHARGE, nullptr).
    static constexpr const char* QUICK_CHARGE = "quick_charge";

    // --- Level progress of the screens (startLevel / finishLevel with an empty label).
    static constexpr const char* UI_TITLE = "ui_title";
    static constexpr const char* UI_MAP = "ui_map";

    // --- Money and items.
    static constexpr int PAY_SOURCE_NEWBIE_GIFT = 39;  // pay(price, 1, 39)
    static constexpr int PAY_SOURCE_VIP_GIFT = 33;     // pay(price, 1, 33)
    static constexpr int PAY_SOURCE_LIMIT_GIFT = 32;   // pay(price, 1, 32)
    static constexpr int PAY_SOURCE_QUICK_CHARGE = 40; // pay(220, 1, 40)
    static constexpr double QUICK_CHARGE_MONEY = 220;
    static constexpr const char* USE_RESURGENCE = "resurgence";    // use(.., 1, price of order 6)
    static constexpr const char* USE_VIDEO_RELIVE = "video_relive"; // use(.., 1, relive cost)
    static constexpr const char* USE_ENERGY_ORDER = "3";           // use(.., 1, order price) before its buy
    // bonus(10, 8): a free-coins video watched.
    static constexpr double FREE_COINS_BONUS = 10;
    static constexpr int BONUS_SOURCE_FREE_COINS = 8;
    // The lucky wheel's rewards: bonus(item, count, price, 12).
    static constexpr int BONUS_SOURCE_WHEEL = 12;
    struct WheelBonus {
        const char* item;
        int count;
        double price;
    };
    static constexpr WheelBonus WHEEL_BOMB{"bomb", 1, 48};
    static constexpr WheelBonus WHEEL_DYEING{"dyeing", 1, 68};
    static constexpr WheelBonus WHEEL_LIFE{"life", 5, 17};
    static constexpr WheelBonus WHEEL_HAMMER{"hammer", 1, 8};
};
