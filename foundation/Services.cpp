// The hooks' defaults.
#include "foundation/Services.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"

// Holds the process-wide set of hooks and the calls that guard them. The set is built on the first
// call, so a hook can be installed even while other files' statics are being initialised, as the
// sound player does. Each wrapper tests its hook first, because calling an empty std::function
// throws.
Services& Services::get() {
    static Services services;
    return services;
}

engine::Node* Services::callCreatePopup(GiftPopup kind, std::function<void()> onDone) const {
    // With no hook, onDone is dropped without being run, so a caller can't count on it after a
    // null result.
    return createPopup ? createPopup(kind, std::move(onDone)) : nullptr;
}

bool Services::callIsAdReady(const std::string& position) const {
    return isAdReady ? isAdReady(position) : false;
}

int Services::callGetVideoLimitOpenNum() const {
    return getVideoLimitOpenNum ? getVideoLimitOpenNum() : -1;
}

void Services::callTjUse(const char* item, int count, double price) const {
    if (tjUse) tjUse(item, count, price);
}

void Services::callTjBuy(const char* item, int count, double price) const {
    if (tjBuy) tjBuy(item, count, price);
}

void Services::callShowToast(const std::string& text, int longFlag) const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (showToast)
        showToast(scene, text, longFlag);
    else
        engine::log("toast: %s", text.c_str());
}

void Services::callPlayEffect(const std::string& path) const {
    if (playEffect) playEffect(path);
}

int Services::callGetCurrentLanguage() const {
    return getCurrentLanguage ? getCurrentLanguage() : 0;
}
