// kelvo::tj::DataTJManager: the statistics service as the game calls it. Each static call
// forwards, unchanged, to the one kelvo::tj::DataTJManagerImpl, which hands it to the app's
// analytics on the Java side. Nothing is answered and nothing fails: before init, or without
// the Java side, a call is dropped. Any thread may call (the game calls on the main thread).
//
//   kelvo::tj::DataTJManager::init();                       // once, at start
//   kelvo::tj::DataTJManager::startLevel("12");
//   kelvo::tj::DataTJManager::finishLevel("12", "5000");
//   kelvo::tj::DataTJManager::setUserLevel(12);             // Java "setPlayerLevel"
//
// Most game code reports through EventDataU (services/game), which builds the labels.
#pragma once

#include <string>
#include <unordered_map>

namespace kelvo {
namespace tj {

class DataTJManager {
public:
    static void init();
    // Null texts are sent as empty texts.
    static void profileSignIn(const char* a, const char* b);
    static void profileSignOff();
    static void setUserLevel(int level);
    static void pay(double money, double amount, int source);
    static void pay(double money, const char* item, int count, double price, int source);
    static void buy(const char* item, int count, double price);
    static void use(const char* item, int count, double price);
    static void bonus(double amount, int source);
    static void bonus(const char* item, int count, double price, int source);
    static void startLevel(const char* name);
    static void finishLevel(const char* name, const char* label);
    static void failLevel(const char* name, const char* label);
    // A null label is sent as an absent (null) label.
    static void event(const char* id, const char* label);
    // Sends nothing: the analytics has no such call.
    static void event(const char* id, const char* label, int value);
    static void event(const char* id, std::unordered_map<std::string, std::string>& values);
    // Java "eventValue".
    static void event(const char* id, std::unordered_map<std::string, std::string>& values, int value);
};

} // namespace tj
} // namespace kelvo

// The same as kelvo::tj::DataTJManager::init, as a plain symbol.
extern "C" void kelvo_tj_DataTJManager_init();
