// kelvo::tj::DataTJManagerImplAndroid: the statistics calls as static methods of the Java
// class "com/libTJ/DataTJManagerNative" ("setPlayerLevel" for the user level, "eventValue"
// for a map event with a value). init looks the class and the fifteen methods up once;
// until then, or when any is missing, a call sends nothing. Each call runs on the caller's
// thread with that thread's JNI environment; a Java exception is cleared after the call.
#pragma once

#include "services/tj/DataTJManagerImpl.h"

namespace kelvo {
namespace tj {

class DataTJManagerImplAndroid : public DataTJManagerImpl {
public:
    void init() override;
    void profileSignIn(const char* a, const char* b) override;
    void profileSignOff() override;
    void setUserLevel(int level) override;
    void pay(double money, double amount, int source) override;
    void pay(double money, const char* item, int count, double price, int source) override;
    void buy(const char* item, int count, double price) override;
    void use(const char* item, int count, double price) override;
    void bonus(double amount, int source) override;
    void bonus(const char* item, int count, double price, int source) override;
    void startLevel(const char* name) override;
    void finishLevel(const char* name, const char* label) override;
    void failLevel(const char* name, const char* label) override;
    void event(const char* id, const char* label) override;
    void event(const char* id, const char* label, int value) override;
    void event(const char* id, std::unordered_map<std::string, std::string>& values) override;
    void event(const char* id, std::unordered_map<std::string, std::string>& values, int value) override;
};

} // namespace tj
} // namespace kelvo
