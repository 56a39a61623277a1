// The statistics facade: every call goes to the one instance.
#include "services/tj/DataTJManager.h"

#include "services/tj/DataTJManagerImpl.h"

namespace kelvo {
namespace tj {

namespace {
// Passes each static call on to the method of the same name on the object that getInstance
// returns, where a virtual call picks the platform's own code. The pointer is asked for again in
// each call and nothing is kept here, so this layer adds no state and no order of calls. Arguments
// go through unchecked, so the handling of null texts belongs to the implementation.
DataTJManagerImpl* impl() {
    return DataTJManagerImpl::getInstance();
}
} // namespace

void DataTJManager::init() {
    impl()->init();
}
void DataTJManager::profileSignIn(const char* a, const char* b) {
    impl()->profileSignIn(a, b);
}
void DataTJManager::profileSignOff() {
    impl()->profileSignOff();
}
void DataTJManager::setUserLevel(int level) {
    impl()->setUserLevel(level);
}
// The second argument picks the overload: pay(6, 60, 1) lands here with 60 as a double, while
// pay(6, "gem", 10, 0.6, 1) takes the item form below.
void DataTJManager::pay(double money, double amount, int source) {
    impl()->pay(money, amount, source);
}
void DataTJManager::pay(double money, const char* item, int count, double price, int source) {
    impl()->pay(money, item, count, price, source);
}
void DataTJManager::buy(const char* item, int count, double price) {
    impl()->buy(item, count, price);
}
void DataTJManager::use(const char* item, int count, double price) {
    impl()->use(item, count, price);
}
void DataTJManager::bonus(double amount, int source) {
    impl()->bonus(amount, source);
}
void DataTJManager::bonus(const char* item, int count, double price, int source) {
    impl()->bonus(item, count, price, source);
}
void DataTJManager::startLevel(const char* name) {
    impl()->startLevel(name);
}
void DataTJManager::finishLevel(const char* name, const char* label) {
    impl()->finishLevel(name, label);
}
void DataTJManager::failLevel(const char* name, const char* label) {
    impl()->failLevel(name, label);
}
void DataTJManager::event(const char* id, const char* label) {
    impl()->event(id, label);
}
void DataTJManager::event(const char* id, const char* label, int value) {
    impl()->event(id, label, value);
}
// The map is a non-const reference all the way down, so a caller needs a named map; a temporary
// does not bind.
void DataTJManager::event(const char* id, std::unordered_map<std::string, std::string>& values) {
    impl()->event(id, values);
}
void DataTJManager::event(const char* id, std::unordered_map<std::string, std::string>& values, int value) {
    impl()->event(id, values, value);
}

} // namespace tj
} // namespace kelvo

// C linkage keeps the name unmangled, so code that knows no C++ classes can link to it.
extern "C" void kelvo_tj_DataTJManager_init() {
    kelvo::tj::DataTJManager::init();
}
