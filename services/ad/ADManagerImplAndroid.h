// kelvo::ad::ADManagerImplAndroid: the Android half of the ad manager. Its platform
// operations call static methods of the Java class "com/libAD/ADManagerNative" (maps of
// texts travel as java.util.HashMap); the Java side reports back through the natives in
// services/android. With no JNI environment, no class or no method, each operation does
// nothing and answers its default (empty text, 640 by 1136).
//
// init (every call): the manager's start, the plugins handed to the Java side, the Java
// side's "init", then the configuration step. The class and its method ids are looked up
// by the first init that finds the class and never change afterwards, so the platform
// operations read them from any thread without a lock.
#pragma once

#include "services/ad/ADManagerImpl.h"

#include <functional>

namespace kelvo {
namespace ad {

class ADManagerImplAndroid : public ADManagerImpl {
public:
    ADManagerImplAndroid() = default;

    void init() override;
    engine::Size getScreenSize() override;
    void setProperty(const std::string& key, const std::string& value) override;
    void loadAdSourceOnPlatform(ADSource* source) override;
    void loadAdOnPlatform(ADSourceItem* item) override;
    void openAdOnPlatform(ADSourceItem* item, int openParam, int width, int height, int x, int y) override;
    void closeAdOnPlatform(ADSourceItem* item) override;
    void checkAdOnPlatform(ADSourceItem* item) override;
    std::string getSupportAgents() override;

    // The plugin installation that init runs first (filled in by services/android when the
    // library loads); empty: no plugins.
    static void setPluginInstaller(std::function<void()> installer);
};

} // namespace ad
} // namespace kelvo
