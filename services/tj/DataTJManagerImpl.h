// kelvo::tj::DataTJManagerImpl: the statistics service's one instance, platform-neutral.
// Its Android subclass (services/android/DataTJManagerImplAndroid) sends each call to the
// app's analytics through "com/libTJ/DataTJManagerNative"; the facade
// kelvo::tj::DataTJManager forwards here. Every call is synchronous and answers nothing.
//
//   kelvo::tj::DataTJManagerImpl::getInstance()->startLevel("12");
#pragma once

#include <string>
#include <unordered_map>

namespace kelvo {
namespace tj {

class DataTJManagerImpl {
public:
    // The one instance (the Android subclass), made at the first call under a call-once
    // flag and kept for the life of the process.
    static DataTJManagerImpl* getInstance();

    virtual ~DataTJManagerImpl() = default;

    virtual void init();
    virtual void profileSignIn(const char* a, const char* b) = 0;
    virtual void profileSignOff() = 0;
    virtual void setUserLevel(int level) = 0;
    virtual void pay(double money, double amount, int source) = 0;
    virtual void pay(double money, const char* item, int count, double price, int source) = 0;
    virtual void buy(const char* item, int count, double price) = 0;
    virtual void use(const char* item, int count, double price) = 0;
    virtual void bonus(double amount, int source) = 0;
    virtual void bonus(const char* item, int count, double price, int source) = 0;
    virtual void startLevel(const char* name) = 0;
    virtual void finishLevel(const char* name, const char* label) = 0;
    virtual void failLevel(const char* name, const char* label) = 0;
    virtual void event(const char* id, const char* label) = 0;
    virtual void event(const char* id, const char* label, int value) = 0;
    virtual void event(const char* id, std::unordered_map<std::string, std::string>& values) = 0;
    virtual void event(const char* id, std::unordered_map<std::string, std::string>& values, int value) = 0;

protected:
    DataTJManagerImpl() = default;
};

} // namespace tj
} // namespace kelvo
