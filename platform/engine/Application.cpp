/*
 * Drives an application's start and its background changes through the subclass's callbacks: run
 * calls the start hooks in the order they were added, then the GL attribute setup, then the launch
 * callback, whose result it returns.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Director.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
std::vector<std::function<void()>>& startHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

Application::Application() { g_instance = this; }

Application::~Application() {
    // Destroying an older application must not unset a newer one.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }

void Application::addStartHook(std::function<void()> hook) { startHooks().push_back(std::move(hook)); }

bool Application::run() {
    for (auto& hook : startHooks()) hook();
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::enterBackground() { applicationDidEnterBackground(); }
void Application::enterForeground() { applicationWillEnterForeground(); }

} // namespace engine
