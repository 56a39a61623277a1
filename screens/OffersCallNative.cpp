// The natives of "pn/zq/moxipop/OffersCall" that the Java side calls on its own threads: the
// gift-button switch of the start screen and the end of the game. Each hands its whole body
// to the main thread, where the screens and the profile live.
#include "core/Thread.h"
#include "foundation/MainLayer.h"
#include "screens/HomeMain.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_pn_zq_moxipop_OffersCall_nativeSetGiftEnabled(JNIEnv*, jclass, jboolean enabled) {
    const bool on = enabled != JNI_FALSE;
    kelvo::Thread::runOnAppMainThread([on] {
        MainLayer* screen = MainLayer::getInstance();
        if (screen && screen->Tag() == 1)
            if (auto* home = dynamic_cast<HomeMain*>(screen)) home->setGiftBtnEnabled(on);
    });
}

JNIEXPORT void JNICALL Java_pn_zq_moxipop_OffersCall_nativeEndGame(JNIEnv*, jclass) {
    kelvo::Thread::runOnAppMainThread([] {
        if (MainLayer::getInstance()) MainLayer::endGame();
    });
}

} // extern "C"
