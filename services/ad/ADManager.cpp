// The ad facade: each call forwards to the manager.
#include "services/ad/ADManager.h"

namespace kelvo {
namespace ad {

namespace {
// Passes static calls on to the single ADManagerImpl, adding no state, lock or check of its own,
// so the manager's rules on threads and empty functions apply unchanged. Whichever call comes
// first creates the manager, because getInstance builds it on demand. init is still needed after
// that, as it sets the start time and the day's video count.
ADManagerImpl* impl() {
    return ADManagerImpl::getInstance();
}
} // namespace

// Call it on the main thread, because the manager records the calling thread as the main one. A
// repeated call sets the start time anew.
void ADManager::init() {
    impl()->init();
}
int ADManager::getBannerType() {
    return impl()->getBannerType();
}
void ADManager::setBannerType(int type) {
    impl()->setBannerType(type);
}
engine::Size ADManager::getScreenSize() {
    return impl()->getScreenSize();
}
void ADManager::setAdStatusChangedCallback(const std::function<void(ADSourceItem*)>& cb) {
    impl()->setAdStatusChangedCallback(cb);
}
void ADManager::setAddGameCoinCallback(const std::function<void(ADSourceItem*, int, int, std::string)>& cb) {
    impl()->setAddGameCoinCallback(cb);
}
void ADManager::addAdReadyChangedCallback(const std::string& position, const std::function<void(bool)>& cb) {
    impl()->addAdReadyChangedCallback(position, cb);
}
void ADManager::removeAdReadyChangedCallback(const std::string& position) {
    impl()->removeAdReadyChangedCallback(position);
}
void ADManager::addAdPositionListener(const std::string& position,
                                      const std::function<void(AdPositionListenerEvent)>& cb) {
    impl()->addAdPositionListener(position, cb);
}
void ADManager::removeAdPositionListener(const std::string& position) {
    impl()->removeAdPositionListener(position);
}
bool ADManager::isAdReady(const std::string& position) {
    return impl()->isAdReady(position);
}
bool ADManager::isAdReady(const std::string& position, const std::string& type) {
    return impl()->isAdReady(position, type);
}
void ADManager::openAd(const std::string& position) {
    impl()->openAd(position);
}
void ADManager::openAd(const std::string& position, int openParam) {
    impl()->openAd(position, openParam);
}
// The function is taken by value so that it can be moved on to the manager without another copy.
void ADManager::openAd(const std::string& position, std::function<void(ADSourceItem*, int)> cb) {
    impl()->openAd(position, std::move(cb));
}
void ADManager::openAd(const std::string& position, int openParam, std::function<void(ADSourceItem*, int)> cb) {
    impl()->openAd(position, openParam, std::move(cb));
}
void ADManager::openAd(const std::string& position, int width, int height, int x, int y) {
    impl()->openAd(position, width, height, x, y);
}
void ADManager::closeAd(const std::string& position) {
    impl()->closeAd(position);
}
std::string ADManager::getAdPositionParam(const std::string& position, const std::string& key) {
    return impl()->getAdPositionParam(position, key);
}
int ADManager::getVideoLimitOpenNum() {
    return impl()->getVideoLimitOpenNum();
}

} // namespace ad
} // namespace kelvo

// C linkage leaves the name unmangled, and the visibility attribute keeps it exported even when
// the library hides its symbols by default.
extern "C" __attribute__((visibility("default"))) void kelvo_ad_ADManager_init() {
    kelvo::ad::ADManager::init();
}
