/*
 * Keeps a pointer to the current application and drives its launch: `start` has the factory build
 * it if needed, then `run` calls the hooks and the launch.
 */
#include "platform/engine/director/Application.h"

#include "platform/engine/director/Director.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
void* g_javaVM = nullptr;
// A function-local static is built on first use, so registration from another file's static
// initialiser works in whatever order those run.
std::function<Application*()>& factory() {
    static std::function<Application*()> f;
    return f;
}
std::vector<std::function<void()>>& startHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

Application::Application() {
    g_instance = this;
}

Application::~Application() {
    // A later application may have taken over the pointer, which must then stay.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

void Application::addStartHook(std::function<void()> hook) {
    startHooks().push_back(std::move(hook));
}

bool Application::run() {
    for (auto& hook : startHooks()) hook();
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::setFactory(std::function<Application*()> f) {
    factory() = std::move(f);
}

void* Application::getJavaVM() {
    return g_javaVM;
}

bool Application::start(void* javaVM) {
    g_javaVM = javaVM;
    // The factory's result is ignored because the constructor already sets `g_instance`.
    if (!g_instance && factory()) factory()();
    if (!g_instance) return false;
    return g_instance->run();
}

void Application::enterBackground() {
    applicationDidEnterBackground();
}
void Application::enterForeground() {
    applicationWillEnterForeground();
}

} // namespace engine
