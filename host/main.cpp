// game-host: the desktop stand-in for the Android app. It starts a JVM with the Java
// stand-in classes, has the Java side load libgame.so, starts the engine (which launches the
// game's application) and runs a script of commands against it (see Script.h).
//
//   game-host [--data DIR] [--keep-going] [SCRIPT | -]
#include "host/HostAds.h"
#include "host/HostDriver.h"
#include "host/JavaHost.h"
#include "host/Script.h"

#include "platform/engine/director/Application.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"

#include <cstring>
#include <fstream>
#include <iostream>

namespace {

// Runs when the library brings no application of its own: an empty scene.
class PlaceholderApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        using namespace engine;
        Scene* scene = Scene::create();
        LayerColor* layer = LayerColor::create(Color4B(30, 30, 60, 255));
        layer->setName("placeholder");
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
};

int usage() {
    std::cerr << "usage: game-host [--data DIR] [--keep-going] [SCRIPT | -]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string data = GAME_DEFAULT_ASSETS;
    std::string scriptPath = "-";
    host::ScriptOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            data = argv[++i];
        } else if (std::strcmp(argv[i], "--keep-going") == 0) {
            options.stopOnError = false;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return usage();
        } else {
            scriptPath = argv[i];
        }
    }

    std::ifstream file;
    if (scriptPath != "-") {
        file.open(scriptPath);
        if (!file) {
            std::cerr << "game-host: cannot open the script " << scriptPath << "\n";
            return 2;
        }
    }

    engine::Clock::useSimulated(engine::Clock::wallMillis(), 0);
    JavaVM* vm = host::JavaHost::create(GAME_JAVA_JAR, data);
    if (!vm || !host::JavaHost::loadLibrary(vm, GAME_LIBRARY_PATH)) return 1;
    // The ad calls the Java side receives go to the log; it answers them as a phone would.
    if (!host::HostAds::install(vm)) return 1;

    // The game registers its application when libgame.so loads; without one, a placeholder.
    bool launched = engine::Application::start(vm);
    if (!engine::Application::getInstance()) {
        new PlaceholderApplication(); // lives for the process, as the app does
        launched = engine::Application::start(vm);
    }
    if (!launched) {
        std::cerr << "game-host: the application did not launch\n";
        return 1;
    }
    engine::FrameDriver::step();

    host::HostDriver driver;
    std::istream& in = scriptPath == "-" ? std::cin : file;
    int status = host::runScript(in, driver, std::cout, std::cerr, options);
    return status;
}
