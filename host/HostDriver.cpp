#include "host/HostDriver.h"

#include "host/HostAds.h"

#include "foundation/Zq_Tool.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/ui/IMEDispatcher.h"
#include "platform/engine/ui/PopupRegistry.h"
#include "platform/engine/ui/UIHelper.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace host {

using namespace engine;

void HostDriver::launch() {
    if (_launched) return;
    _launched = true;
    // The game's application comes from the library, which registered it when it loaded.
    if (!Application::start(_launch.vm) || !Application::getInstance()) {
        std::cerr << "game-host: the application did not launch\n";
        std::exit(1);
    }
    FrameDriver::step();
}

namespace {
bool showsNode(const Node* node, const std::string& what) {
    if ((node->getName() == what || node->getClassName() == what) && node->isVisibleInTree()) return true;
    for (const Node* child : node->getChildren())
        if (showsNode(child, what)) return true;
    return false;
}
} // namespace

bool HostDriver::until(const std::string& what, double seconds) {
    const int bound = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0;; ++i) {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene && showsNode(scene, what)) return true;
        if (i >= bound || Director::getInstance()->isEnded()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        FrameDriver::step();
    }
}

void HostDriver::seed(long value) {
    Zq_Tool::sharedTool(); // its first use seeds the sequence from the clock
    srand48(value);
}

bool HostDriver::setDate(int64_t localSeconds, std::string& error) {
    const int64_t target = localSeconds * 1000;
    if (!_launched) {
        Clock::useSimulated(target, 0);
        return true;
    }
    const int64_t now = Clock::wallMillis();
    if (target < now) {
        error = "the clock cannot go back once the game runs";
        return false;
    }
    Clock::advance(static_cast<double>(target - now) / 1000.0);
    return true;
}

// As when the process is killed and the app opened again: nothing is saved on the way
// out; the new process reads what the game had written to its stored files.
bool HostDriver::restart(const std::string& remaining, int nextLine, std::string& error) {
    const std::string script = _launch.stateDir + "/resume.script";
    {
        std::ofstream file(script, std::ios::trunc);
        file << remaining;
        if (!file) {
            error = "cannot write " + script;
            return false;
        }
    }
    std::vector<std::string> args = {_launch.hostPath,
                                     "--data", _launch.dataDir,
                                     "--state", _launch.stateDir,
                                     "--clock", std::to_string(Clock::wallMillis()),
                                     "--first-line", std::to_string(nextLine)};
    if (_launch.ownsState) args.push_back("--owns-state");
    if (_launch.keepGoing) args.push_back("--keep-going");
    args.push_back(script);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    execv(_launch.hostPath.c_str(), argv.data());
    error = std::string("cannot relaunch the host: ") + std::strerror(errno);
    return false;
}

bool HostDriver::ended() {
    return Director::getInstance()->isEnded();
}

void HostDriver::frames(int count) {
    FrameDriver::frames(count);
}
void HostDriver::wait(double seconds) {
    FrameDriver::seconds(seconds);
}

void HostDriver::touch(float x, float y) {
    TouchInjector::tap(Vec2(x, y));
    FrameDriver::step();
}

void HostDriver::swipe(float x1, float y1, float x2, float y2) {
    // Eight moves, one frame apart, as a finger drags.
    const int steps = 8;
    Vec2 from(x1, y1), to(x2, y2);
    TouchInjector::touchBegan(from);
    FrameDriver::step();
    for (int i = 1; i <= steps; ++i) {
        TouchInjector::touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
        FrameDriver::step();
    }
    TouchInjector::touchEnded(to);
    FrameDriver::step();
}

bool HostDriver::tap(const std::string& name, std::string& error) {
    Scene* scene = Director::getInstance()->getRunningScene();
    bool hidden = false;
    Node* found = scene ? ui::Helper::seekTopmostByPath(scene, name, &hidden) : nullptr;
    if (!found) {
        error = hidden ? "the node '" + name + "' is hidden" : "no node named '" + name + "' in the running scene";
        return false;
    }
    const Size& size = found->getContentSize();
    Vec2 centre = found->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    touch(centre.x, centre.y);
    return true;
}

bool HostDriver::type(const std::string& text, std::string& error) {
    if (!Keyboard::type(text)) {
        error = "no text field has the keyboard";
        return false;
    }
    FrameDriver::step();
    return true;
}

bool HostDriver::popup(const std::string& className, std::string& error) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        error = "no scene is running";
        return false;
    }
    if (!PopupRegistry::getInstance()->has(className)) {
        error = "no popup of the class '" + className + "'";
        return false;
    }
    if (!PopupRegistry::getInstance()->open(className, scene)) {
        error = "the popup '" + className + "' did not open";
        return false;
    }
    FrameDriver::step();
    return true;
}

void HostDriver::back() {
    TouchInjector::pressBack();
    FrameDriver::step();
}

void HostDriver::background() {
    if (Application* app = Application::getInstance()) app->enterBackground();
}

void HostDriver::foreground() {
    if (Application* app = Application::getInstance()) app->enterForeground();
}

std::string HostDriver::dump() {
    return Director::getInstance()->dumpScene();
}

std::string HostDriver::log() {
    std::vector<ndk::LogEntry> entries = ndk::LogSink::entries();
    std::string out;
    for (size_t i = _logShown; i < entries.size(); ++i) out += entries[i].line();
    _logShown = entries.size();
    return out;
}

bool HostDriver::adReady(const std::string& position, bool on, std::string& error) {
    return HostAds::setReady(position, on, error);
}

bool HostDriver::adResult(const std::string& position, int code, std::string& error) {
    return HostAds::setResult(position, code, error);
}

} // namespace host
