#include "host/HostDriver.h"

#include "host/HostAds.h"

#include "platform/android/Log.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/ui/IMEDispatcher.h"
#include "platform/engine/ui/PopupRegistry.h"
#include "platform/engine/ui/UIHelper.h"

namespace host {

using namespace engine;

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
