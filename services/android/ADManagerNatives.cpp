// The natives through which the Java side's ad class ("com/libAD/ADManagerNative") reports
// back: item statuses, clicks, manual-check requests, open results, coin rewards, the game's
// return to the foreground, and the click limit it asks for. Each runs on the calling Java
// thread and looks the item up by id; an unknown id does nothing (the reward goes on with no
// item). The manager hands what the game hears to the main thread.
//
// When the library loads, the ad manager's start is given the plugin hand-over.
#include "services/ad/ADManagerImpl.h"
#include "services/ad/ADManagerImplAndroid.h"
#include "services/android/ADPlugins.h"
#include "core/android/JNIHelper.h"

#include <jni.h>

namespace {

using kelvo::ad::ADManagerImpl;

struct ADPluginsRegistrar {
    ADPluginsRegistrar() { kelvo::ad::ADManagerImplAndroid::setPluginInstaller(&kelvo::ad::ADPlugins::install); }
};
const ADPluginsRegistrar registrar;

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_libAD_ADManagerNative_nativeSetSourceItemStatus(JNIEnv*, jclass, jint id,
                                                                                jint status) {
    if (auto item = ADManagerImpl::getInstance()->getSourceItemByID(id)) item->setStatus(status);
}

JNIEXPORT void JNICALL Java_com_libAD_ADManagerNative_nativeOnAdClicked(JNIEnv*, jclass, jint id) {
    if (auto item = ADManagerImpl::getInstance()->getSourceItemByID(id)) item->onClicked();
}

JNIEXPORT void JNICALL Java_com_libAD_ADManagerNative_nativeSetSourceItemManualCheckStatus(JNIEnv*, jclass,
                                                                                          jint id) {
    if (auto item = ADManagerImpl::getInstance()->getSourceItemByID(id)) item->setManualCheckStatus();
}

JNIEXPORT void JNICALL Java_com_libAD_ADManagerNative_nativeOpenResult(JNIEnv*, jclass, jint id, jint result) {
    if (auto item = ADManagerImpl::getInstance()->getSourceItemByID(id)) item->openResult(result);
}

JNIEXPORT void JNICALL Java_com_libAD_ADManagerNative_nativeAddGameCoin(JNIEnv* env, jclass, jint id, jint a,
                                                                        jint b, jstring text) {
    ADManagerImpl* manager = ADManagerImpl::getInstance();
    auto item = manager->getSourceItemByID(id);
    manager->addGameCoin(item.get(), a, b, kelvo::JNIHelper::jstring2string(env, text));
}

JNIEXPORT void JNICALL Java_com_libAD_ADManagerNative_nativeGameAwaken(JNIEnv*, jclass) {
    ADManagerImpl* manager = ADManagerImpl::getInstance();
    if (manager->isAwakenADSuitable()) manager->openAd("game_awaken");
}

JNIEXPORT jint JNICALL Java_com_libAD_ADManagerNative_getClickLimitNum(JNIEnv*, jclass) {
    return ADManagerImpl::getInstance()->getClickLimitNum();
}

} // extern "C"
