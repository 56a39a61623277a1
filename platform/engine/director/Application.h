// The application base class: the engine calls these four moments. Exactly one
// application object exists; constructing it makes it the instance.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The engine's start: runs the start hooks (in order), the context attributes, then the
    // launch. Answers the launch's result.
    bool run();
    // Work the platform does on the main thread right before the launch.
    static void addStartHook(std::function<void()> hook);

    // The platform's start entry, on the main thread: keeps the Java VM, creates the
    // application through the registered factory (unless one exists) and runs it.
    // Answers false when there is no application to run.
    static bool start(void* javaVM);
    // The game registers how its application object is made (once, at load time).
    static void setFactory(std::function<Application*()> factory);
    // The VM the platform started with (a JavaVM*), null before `start`.
    static void* getJavaVM();

    // Lifecycle as the platform reports it: stops or restarts the frame loop around the hooks.
    void enterBackground();
    void enterForeground();

    std::string getCurrentLanguageCode() const { return "zh"; }
};

} // namespace engine
