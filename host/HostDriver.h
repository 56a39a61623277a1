// The host's driver: script commands turned into frames, touches, keys and lifecycle
// events of the running game, with simulated time at 60 frames a second.
#pragma once

#include "host/Script.h"
#include "tests/support/BoardDriver.h"
#include "tests/support/LevelDriver.h"

#include <jni.h>

#include <cstddef>
#include <map>
#include <string>

namespace engine {
class Node;
}

namespace host {

// How the host was started: what a relaunch (`restart`) passes on to the new process.
struct HostLaunch {
    JavaVM* vm = nullptr;
    std::string dataDir;  // the app's assets
    std::string stateDir; // the stored files (the engine's and the SDK's writable folders)
    bool ownsState = false; // made for this run: removed when the run ends
    bool keepGoing = false;
    std::string hostPath; // this program, for the relaunch
};

class HostDriver : public ScriptDriver {
public:
    explicit HostDriver(HostLaunch launch) : _launch(std::move(launch)) {}

    void frames(int count) override;
    void wait(double seconds) override;
    void touch(float x, float y) override;
    void swipe(float x1, float y1, float x2, float y2) override;
    bool tap(const std::string& name, std::string& error) override;
    void back() override;
    void background() override;
    void foreground() override;
    std::string dump() override;
    std::string log() override;
    bool adReady(const std::string& position, bool on, std::string& error) override;
    bool adResult(const std::string& position, int code, std::string& error) override;
    // The engine's start launches the game's application, then one frame runs.
    void launch() override;
    bool setDate(int64_t localSeconds, std::string& error) override;
    // Replaces this process with a new host on the same stored files, at the same simulated
    // time, running `remaining`; answers only when that fails.
    bool restart(const std::string& remaining, int nextLine, std::string& error) override;
    bool ended() override;

    bool launched() const { return _launched; }
    bool type(const std::string& text, std::string& error) override;
    bool popup(const std::string& className, std::string& error) override;
    bool seed(long value, std::string& error) override;
    bool boardMap(const std::string& name, std::string& error) override;
    bool boardText(bool surface, std::string& out, std::string& error) override;
    bool swipeCell(int c1, int r1, int c2, int r2, std::string& error) override;
    bool tapCell(int c, int r, std::string& error) override;
    bool quiet(std::string& error) override;
    bool hintMove(int count, std::string& out, std::string& error) override;
    bool openLevel(int number, const std::map<int, int>& tools, std::string& error) override;
    bool levelState(std::string& out, std::string& error) override;
    bool untilCondition(const std::string& what, double seconds, std::string& error) override;
    bool give(const std::string& item, int count, std::string& error) override;
    bool setting(const std::string& key, const std::string& value, std::string& error) override;
    bool ftue(const std::string& mode, std::string& error) override;

private:
    HostLaunch _launch;
    bool _launched = false;
    // The bare board of `board-map`, else the board of the running scene (a level's).
    bool findBoard(std::string& error);

    // The sample game's packages, unless the game's start-up has mounted them already.
    static void mountPackages();
    // A level screen runs: the board commands play it as a player would.
    static bool inLevel();
    static bool hasNode(engine::Node* node, const std::string& classOrName);

    testing_support::BoardDriver _board;
    testing_support::LevelDriver _level;
    bool _keepTutorial = true;
    size_t _logShown = 0;
};

} // namespace host
