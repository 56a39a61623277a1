/*
 * Carries out script commands on the running game. Input commands inject an event and then step
 * the frame driver, so the game has handled it before the next command. Board commands go to
 * _level while a level screen runs, otherwise to _board, which findBoard first points at the board
 * of the running scene. Commands that can fail return false and put the reason in `error`. The
 * clock and the random seed may be set before launch; the other commands expect the engine to be
 * running.
 */
#include "host/HostDriver.h"

#include "board/BoardText.h"
#include "board/GameManage.h"
#include "foundation/GameConstants.h"
#include "foundation/Zq_Tool.h"

#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "host/HostAds.h"
#include "level/ftue/FTUEManager.h"

#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/FrameDriver.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/ui/IMEDispatcher.h"
#include "platform/engine/ui/PopupRegistry.h"
#include "platform/engine/ui/UIHelper.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace host {

using namespace engine;

// A second call does nothing, so a script run that goes on after a failed restart can call it
// again. A failed start ends the process with status 1, because launch has no way to report an
// error to its caller.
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

// Before the launch this starts the simulated clock at the given moment; afterwards it can only
// move the clock forward. With the clock at 1,000,000 ms, localSeconds 1060 gives a target of
// 1,060,000 ms and an advance of 60 seconds, while 999 is refused. The present second itself is
// accepted when the clock stands exactly on it.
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
    // The commands still to run go through a file in the state folder, since nothing held in
    // memory survives execv.
    const std::string script = _launch.stateDir + "/resume.script";
    {
        // The inner block closes the stream, and so flushes it, before execv: a replaced process
        // runs no destructors.
        std::ofstream file(script, std::ios::trunc);
        file << remaining;
        if (!file) {
            error = "cannot write " + script;
            return false;
        }
    }
    // --clock passes the simulated time in milliseconds, so the game's time goes on instead of
    // starting afresh. --first-line lets the new process report errors with the line numbers of
    // the whole script. The script path must be added last, after the optional flags.
    std::vector<std::string> args = {_launch.hostPath,
                                     "--data", _launch.dataDir,
                                     "--state", _launch.stateDir,
                                     "--clock", std::to_string(Clock::wallMillis()),
                                     "--first-line", std::to_string(nextLine)};
    // With this flag the duty to remove the state folder moves to the new process; this one must
    // not remove it before the relaunch.
    if (_launch.ownsState) args.push_back("--owns-state");
    if (_launch.keepGoing) args.push_back("--keep-going");
    args.push_back(script);
    std::vector<char*> argv;
    // argv points into the strings of `args`, so `args` must not change from here on. execv finds
    // the end of the list by the closing null pointer.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    // Output still buffered would vanish with the old process image, so both the C++ streams and
    // the C streams are flushed.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // execv returns only when it fails, so reaching the next line already means an error, and
    // errno must be read before another call can change it.
    execv(_launch.hostPath.c_str(), argv.data());
    error = std::string("cannot relaunch the host: ") + std::strerror(errno);
    return false;
}

// runScript asks this after a command and stops reading the script once it is true.
bool HostDriver::ended() {
    return Director::getInstance()->isEnded();
}

void HostDriver::frames(int count) {
    FrameDriver::frames(count);
}
void HostDriver::wait(double seconds) {
    FrameDriver::seconds(seconds);
}

// The frame after the tap lets the game handle it before the next command. HostDriver::tap ends
// here too, with world coordinates.
void HostDriver::touch(float x, float y) {
    TouchInjector::tap(Vec2(x, y));
    FrameDriver::step();
}

// A swipe takes ten frames: one after the finger goes down, eight for the moves and one after it
// lifts.
void HostDriver::swipe(float x1, float y1, float x2, float y2) {
    // Eight moves, one frame apart, as a finger drags.
    const int steps = 8;
    Vec2 from(x1, y1), to(x2, y2);
    TouchInjector::touchBegan(from);
    FrameDriver::step();
    for (int i = 1; i <= steps; ++i) {
        // The float cast keeps the fraction from being cut to 0. From x 100 to x 500 the moves are
        // at 150, 200 and so on; the eighth is exactly `to`, where the touch then ends.
        TouchInjector::touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
        FrameDriver::step();
    }
    TouchInjector::touchEnded(to);
    FrameDriver::step();
}

// True means that the node was found and its centre touched, not that it reacted. `hidden` is
// filled by the search, so that the message can tell a hidden node from one that does not exist.
bool HostDriver::tap(const std::string& name, std::string& error) {
    Scene* scene = Director::getInstance()->getRunningScene();
    bool hidden = false;
    Node* found = scene ? ui::Helper::seekTopmostByPath(scene, name, &hidden) : nullptr;
    if (!found) {
        error = hidden ? "the node '" + name + "' is hidden" : "no node named '" + name + "' in the running scene";
        return false;
    }
    const Size& size = found->getContentSize();
    // The centre is taken in the node's own space and then converted, so the node's place in the
    // scene is accounted for. A node of 200 by 80 is touched at its local point (100, 40).
    Vec2 centre = found->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    touch(centre.x, centre.y);
    return true;
}

// The frame runs only when the text was accepted; a refused text leaves the game's time where it
// was.
bool HostDriver::type(const std::string& text, std::string& error) {
    if (!Keyboard::type(text)) {
        error = "no text field has the keyboard";
        return false;
    }
    FrameDriver::step();
    return true;
}

// The checks go from the scene to the registry to the opening itself, so each failure gets its own
// message. The popup is opened on the running scene, and one frame runs after it.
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

// No frame is stepped here or in foreground: the script decides how much time passes in between.
// Without an application both do nothing.
void HostDriver::background() {
    if (Application* app = Application::getInstance()) app->enterBackground();
}

void HostDriver::foreground() {
    if (Application* app = Application::getInstance()) app->enterForeground();
}

std::string HostDriver::dump() {
    return Director::getInstance()->dumpScene();
}

// Returns just the entries added since the last call. If five were shown and the sink now holds
// eight, the lines at index 5, 6 and 7 are returned and the mark moves to 8.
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

// --- The board ------------------------------------------------------------------------------

namespace {
// Searches depth first, the node itself before its children, and returns the first board met or
// null. `node` must not be null.
GameManage* boardIn(Node* node) {
    if (auto* b = dynamic_cast<GameManage*>(node)) return b;
    for (Node* child : node->getChildren())
        if (GameManage* b = boardIn(child)) return b;
    return nullptr;
}
} // namespace

// Zq_Tool is touched before srand48, so that whatever its first use does to the random generator
// cannot undo this seed.
bool HostDriver::seed(long value, std::string&) {
    Zq_Tool::sharedTool();
    srand48(value);
    return true;
}

// Once any package is listed nothing is added, so each command that needs the packages can call
// this without mounting them twice.
void HostDriver::mountPackages() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->getZpkPaths().empty())
        for (const char* package : {"001.zpk", "002.zpk"}) files->addZpkFile(package);
}

bool HostDriver::inLevel() { return testing_support::LevelDriver::screen() != nullptr; }

// The board gets an empty scene of its own. The director needs runWithScene for the very first
// scene and replaceScene after that. If the map cannot be opened, the empty scene stays as the
// running one.
bool HostDriver::boardMap(const std::string& name, std::string& error) {
    mountPackages();
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    if (d->getRunningScene())
        d->replaceScene(scene);
    else
        d->runWithScene(scene);
    // This frame gives the director the chance to switch scenes before the board is built.
    FrameDriver::step();
    const std::string path = "TileMap/" + name + ".tmx";
    if (!_board.open(path, plainFruitTypes, -1)) {
        error = "cannot build a board from " + path;
        return false;
    }
    _board.setAutoShuffle(true);
    return true;
}

// The board in use is kept as long as it belongs to the running scene. Once the game has moved to
// another scene, that scene is searched and its board adopted, so the board commands follow the
// game without being told.
bool HostDriver::findBoard(std::string& error) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (_board.board() && scene && _board.board()->getScene() == scene) return true;
    GameManage* found = scene ? boardIn(scene) : nullptr;
    if (!found) {
        error = "no board in the running scene";
        return false;
    }
    if (found != _board.board()) _board.adopt(found);
    return true;
}

// Reading has no branch for a level, unlike swipes and taps: a level's board is found through the
// running scene as well.
bool HostDriver::boardText(bool surface, std::string& out, std::string& error) {
    if (!findBoard(error)) return false;
    out = surface ? _board.surfaceText() : _board.text();
    return true;
}

bool HostDriver::swipeCell(int c1, int r1, int c2, int r2, std::string& error) {
    if (inLevel()) {
        _level.swipeCell(c1, r1, c2, r2); // through the level's touches, as a finger
        return true;
    }
    if (!findBoard(error)) return false;
    _board.swipeCell(c1, r1, c2, r2); // a touch the board refuses is the game's answer, not an error
    return true;
}

bool HostDriver::tapCell(int c, int r, std::string& error) {
    if (inLevel()) {
        _level.tapCell(c, r);
        return true;
    }
    if (!findBoard(error)) return false;
    _board.tapCell(c, r);
    return true;
}

// The waiting is done by the two drivers; the 100 seconds here are only message text, to be kept
// in step with their limit.
bool HostDriver::quiet(std::string& error) {
    if (inLevel()) {
        if (_level.quiet()) return true;
        error = "the level's board did not come to rest within 100 seconds";
        return false;
    }
    if (!findBoard(error)) return false;
    if (!_board.quiet()) {
        error = "the board did not come to rest within 100 seconds";
        return false;
    }
    return true;
}

// On a bare board the moves are made one by one until a result other than "moved" comes back. With
// a count of 5 and a stop at the third, two moves were made, `out` holds the reason and the answer
// is still true. If all five succeed, `out` is left as it was.
bool HostDriver::hintMove(int count, std::string& out, std::string& error) {
    if (inLevel()) {
        out = _level.hintMove(count);
        return true;
    }
    if (!findBoard(error)) return false;
    for (int i = 0; i < count; ++i) {
        const std::string result = _board.hintMove();
        if (result != "moved") {
            out = result;
            break;
        }
    }
    return true;
}

// --- The level -----------------------------------------------------------------------------

bool HostDriver::openLevel(int number, const std::map<int, int>& tools, std::string& error) {
    // The packages are mounted before boot and boot runs before open. boot is given _keepTutorial,
    // so an `ftue` command has to come before `level` to have a say in it.
    mountPackages();
    testing_support::LevelDriver::boot(_keepTutorial);
    if (!_level.open(number, tools)) {
        error = "level " + std::to_string(number) + " is not in the catalogue";
        return false;
    }
    return true;
}

bool HostDriver::levelState(std::string& out, std::string&) {
    out = testing_support::LevelDriver::state();
    return true;
}

bool HostDriver::untilCondition(const std::string& what, double seconds, std::string& error) {
    // Text with an equals sign is compared with the level's state, other text is looked for in the
    // scene. The split is at the first sign: "a=b=c" asks for the state value "a" and expects
    // "b=c".
    const size_t equals = what.find('=');
    auto holds = [&what, equals] {
        if (equals != std::string::npos)
            return testing_support::LevelDriver::stateValue(what.substr(0, equals)) == what.substr(equals + 1);
        Scene* scene = Director::getInstance()->getRunningScene();
        return scene && hasNode(scene, what);
    };
    // At 60 frames a second, 0.5 seconds gives 31 frames and 10 seconds 601. The extra one makes
    // even the shortest wait run a frame.
    const int frames = static_cast<int>(seconds * 60) + 1;
    for (int i = 0; i < frames; ++i) {
        if (holds()) return true;
        // Other threads (the texture loader, the SDK's workers, the Java side) get a moment
        // of real time between the frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        FrameDriver::step();
    }
    // The loop tests before it steps, so the last frame's result still has to be tested here.
    if (holds()) return true;
    error = "'" + what + "' not reached within " + std::to_string(static_cast<int>(seconds)) + " s";
    return false;
}

// Matches the node's name or its class, then goes through the children. Visibility is not looked
// at, so `until` can be met by a hidden node.
bool HostDriver::hasNode(Node* node, const std::string& classOrName) {
    if (node->getName() == classOrName || classOrName == node->kind()) return true;
    for (Node* child : node->getChildren())
        if (hasNode(child, classOrName)) return true;
    return false;
}

bool HostDriver::give(const std::string& item, int count, std::string& error) {
    static const std::map<std::string, int> names{{"coins", 1}, {"energy", 3}, {"catcoins", 14}};
    int id = -1;
    auto named = names.find(item);
    if (named != names.end()) {
        id = named->second;
    } else {
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        // The whole text must be the number: "12x" stops at the x and is refused. The empty text
        // needs its own test, because strtol would leave `end` on the terminator and answer 0.
        if (item.empty() || *end != '\0' || n < 0 || n > 1000) {
            error = "'" + item + "' is no item id, coins, catcoins or energy";
            return false;
        }
        id = static_cast<int>(n);
    }
    MainLayer::getReward(static_cast<E_ITEM_ID>(id), count);
    // Saved at once, so that a `restart` right after the command still finds the reward in the
    // stored files.
    CUserInfo::sharedUserInfo()->saveUserInfo();
    return true;
}

// The form of the value picks the stored type: "12" becomes an integer, "true" a boolean, and
// "1.5" or "abc" a string. The flush puts it on disk before a `restart` can replace the process.
bool HostDriver::setting(const std::string& key, const std::string& value, std::string&) {
    UserDefault* store = UserDefault::getInstance();
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    if (!value.empty() && *end == '\0')
        store->setIntegerForKey(key.c_str(), static_cast<int>(n));
    else if (value == "true" || value == "false")
        store->setBoolForKey(key.c_str(), value == "true");
    else
        store->setStringForKey(key.c_str(), value);
    store->flush();
    return true;
}

bool HostDriver::ftue(const std::string& mode, std::string& error) {
    mountPackages();
    FTUEManager* manager = FTUEManager::getInstance();
    if (mode == "on") {
        _keepTutorial = true;
    } else if (mode == "off") {
        _keepTutorial = true; // already skipped for good
        manager->resetAllLocalProgress();
    } else {
        // This branch takes every mode but "on" and "off"; the script parser lets only "reset"
        // through to it.
        _keepTutorial = true;
        // Every group of the tutorial file forgets its progress.
        tinyxml2::XMLDocument doc;
        const std::string text = FileUtils::getInstance()->getStringFromFile("ftue/ftue.xml");
        if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
            error = "cannot read ftue/ftue.xml";
            return false;
        }
        // The stored keys are made from the id of each group, so the file is the list of what to
        // delete. A group without an id counts as 0.
        for (auto* group = doc.RootElement()->FirstChildElement(); group; group = group->NextSiblingElement())
            UserDefault::getInstance()->deleteValueForKey(FTUEManager::progressKey(group->IntAttribute("id")).c_str());
        UserDefault::getInstance()->flush();
    }
    // The manager is reloaded after the stored values have changed, so that it does not go on with
    // what it had read before. A reset that cannot read the file returns without this.
    manager->reload();
    return true;
}

} // namespace host
