// What the system changes in the engine, set up when the library is loaded: the engine's
// file service and the package front go through the SDK's file service (packages first,
// then the assets), and the engine's
// start hands its Java VM to the Java bridge on the main thread, right before it launches
// the application (the engine runs its start hooks first); the bridge then hands the app
// context's class loader to the engine's JNI layer, as the app's activity does on a phone.
#include "core/android/FileUtilsAndroid.h"
#include "core/android/JNIHelper.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/platform/JniHelper.h"

namespace kelvo {
namespace {

struct EngineStartRegistrar {
    EngineStartRegistrar() {
        FileUtilsAndroid::installForwarding();
        engine::Application::addStartHook([] {
            void* vm = engine::Application::getJavaVM();
            if (!vm) return;
            JNIHelper::setJavaVM(static_cast<JavaVM*>(vm));
            engine::JniHelper::setClassLoaderFrom(JNIHelper::getContext());
        });
    }
};

const EngineStartRegistrar registrar;

} // namespace
} // namespace kelvo
