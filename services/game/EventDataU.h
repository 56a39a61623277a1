// EventDataU: the game's own entry to the statistics service (kelvo::tj::DataTJManager).
// Static operations that build the labels the game uses and send them; the ids and labels
// of every event the game sends are in GameEvents.h beside this file.
//
//   EventDataU::onEvent("tap_map", "vip");                         // custom event
//   EventDataU::onEvent(GameEvents::levelId(12), "score", 5000);   // value event {"key": "score"}
//   EventDataU::onEventUseTool(7, 4);                              // "use_tool", "007_4"
//
// The library fills the foundation's statistics hooks (Services::tjUse, Services::tjBuy)
// with this service when it is loaded. Main thread.
#pragma once

#include <string>

class EventDataU {
public:
    // The decimal text of n ("%d").
    static std::string getLocation(int n);
    static std::string eventIntToString(int n);
    // The level's decimal text padded on the left with zeros to at least three characters:
    // 7 gives "007", 123 "123", 1234 "1234".
    static std::string eventLevelToString(int level);

    // Custom event (id, label).
    static void onEvent(std::string id, std::string label);
    // Value event (id, {"key": label}, value).
    static void onEvent(std::string id, std::string label, int value);

    // ("start_level", level text).
    static void onEventStartLevel(int level);
    // ("end_level", level text + "_" + n).
    static void onEventEndLevel(int level, int n);
    // ("click_pay", name + "_" + n).
    static void onEventClickPay(std::string name, int n);
    // ("click_btn", decimal n).
    static void onEventClickBtn(int n);
    // ("pay_result", name + "_" + a + "_" + b).
    static void onEventPayResult(std::string name, int a, int b);
    // ("use_tool", level text + "_" + tool).
    static void onEventUseTool(int level, int tool);
    // Sends nothing.
    static void onEventLevelFinish(std::string, std::string);

    static void onEventPay(double money, double amount, int source);
    static void onEventPay(double money, const char* item, int count, double price, int source);
    static void onEventBonus(double amount, int source);
    static void onEventBonus(const char* item, int count, double price, int source);
    // ("click_btn", position).
    static void onEventShowAd(std::string position);
    static void onEventUse(const char* item, int count, double price);
};
