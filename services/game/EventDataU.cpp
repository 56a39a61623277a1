// The game's statistics events, and the foundation's statistics hooks, filled when the
// library is loaded.
#include "services/game/EventDataU.h"

#include "foundation/Services.h"
#include "services/tj/DataTJManager.h"

#include <cstdio>
#include <unordered_map>

// Turns game events into an id and a label and hands them to DataTJManager. Most of the named
// events build their label from the text helpers and pass through the two-argument onEvent, while
// the money and item reports go to the manager directly. A static object at the end of the file
// connects the foundation's hooks to the same service, so code there can report without calling
// this class.
std::string EventDataU::getLocation(int n) {
    return eventIntToString(n);
}

std::string EventDataU::eventIntToString(int n) {
    return std::to_string(n);
}

// The number itself is formatted: a zero flag on a text ("%03s") pads with blanks on some
// C libraries.
std::string EventDataU::eventLevelToString(int level) {
    // The longest int, -2147483648, needs 11 characters and the terminator, so 16 are enough. The
    // width counts a minus sign: -5 gives "-05".
    char text[16];
    std::snprintf(text, sizeof text, "%03d", level);
    return text;
}

void EventDataU::onEvent(std::string id, std::string label) {
    kelvo::tj::DataTJManager::event(id.c_str(), label.c_str());
}

void EventDataU::onEvent(std::string id, std::string label, int value) {
    // The label travels as the entry under "key", and the number is passed beside the map, not in
    // it.
    std::unordered_map<std::string, std::string> values{{"key", label}};
    kelvo::tj::DataTJManager::event(id.c_str(), values, value);
}

void EventDataU::onEventStartLevel(int level) {
    onEvent("start_level", eventLevelToString(level));
}

void EventDataU::onEventEndLevel(int level, int n) {
    // Level 7 with n = 1 gives "007_1".
    onEvent("end_level", eventLevelToString(level) + "_" + eventIntToString(n));
}

void EventDataU::onEventClickPay(std::string name, int n) {
    onEvent("click_pay", name + "_" + eventIntToString(n));
}

void EventDataU::onEventClickBtn(int n) {
    onEvent("click_btn", eventIntToString(n));
}

void EventDataU::onEventPayResult(std::string name, int a, int b) {
    onEvent("pay_result", name + "_" + eventIntToString(a) + "_" + eventIntToString(b));
}

void EventDataU::onEventUseTool(int level, int tool) {
    onEvent("use_tool", eventLevelToString(level) + "_" + eventIntToString(tool));
}

void EventDataU::onEventLevelFinish(std::string, std::string) {}

void EventDataU::onEventPay(double money, double amount, int source) {
    kelvo::tj::DataTJManager::pay(money, amount, source);
}

void EventDataU::onEventPay(double money, const char* item, int count, double price, int source) {
    kelvo::tj::DataTJManager::pay(money, item, count, price, source);
}

void EventDataU::onEventBonus(double amount, int source) {
    kelvo::tj::DataTJManager::bonus(amount, source);
}

void EventDataU::onEventBonus(const char* item, int count, double price, int source) {
    kelvo::tj::DataTJManager::bonus(item, count, price, source);
}

void EventDataU::onEventShowAd(std::string position) {
    // Shares the id "click_btn" with onEventClickBtn; only the label tells an ad position from a
    // button number.
    onEvent("click_btn", position);
}

void EventDataU::onEventUse(const char* item, int count, double price) {
    kelvo::tj::DataTJManager::use(item, count, price);
}

namespace {

// The foundation reports item use and order purchases through its hooks.
struct StatisticsHooksRegistrar {
    StatisticsHooksRegistrar() {
        Services& services = Services::get();
        services.tjUse = [](const char* item, int count, double price) { EventDataU::onEventUse(item, count, price); };
        // Goes straight to the manager, as EventDataU has no operation for buying.
        services.tjBuy = [](const char* item, int count, double price) {
            kelvo::tj::DataTJManager::buy(item, count, price);
        };
    }
};

// Nothing reads this object: its constructor fills the hooks during static initialization, and
// without it this file would set neither.
const StatisticsHooksRegistrar registrar;

} // namespace
