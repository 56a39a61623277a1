// Hands the engine's Java VM to the Java bridge on the main thread, right before the
// engine launches the application: the engine's start runs its start hooks first.
#include "core/android/JNIHelper.h"
#include "platform/engine/Application.h"

namespace kelvo {
namespace {

struct EngineStartRegistrar {
    EngineStartRegistrar() {
        engine::Application::addStartHook([] {
            if (void* vm = engine::Application::getJavaVM()) JNIHelper::setJavaVM(static_cast<JavaVM*>(vm));
        });
    }
};

const EngineStartRegistrar registrar;

} // namespace
} // namespace kelvo
