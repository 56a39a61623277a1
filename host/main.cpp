// game-host: the desktop stand-in for the Android app. It starts a JVM with the Java
// stand-in classes, has the Java side load libgame.so, starts the engine (whose start
// launches the game's application, as on a phone) and runs a script of commands against it
// (see Script.h).
//
//   game-host [--data DIR] [--state DIR] [--keep-going] [SCRIPT | -]
//
// The stored files (the engine's settings, the SDK's store) live in the state folder: a
// fresh one for each run unless --state names one to keep. Time is simulated from
// 2026-01-01 10:00 unless the script sets a date before its first other command.
// --clock, --first-line and --owns-state are how `restart` hands a run over to the new
// process.
#include "host/HostAds.h"
#include "host/HostCallLog.h"
#include "host/HostDriver.h"
#include "host/JavaHost.h"
#include "host/Script.h"

#include "platform/engine/base/Clock.h"
#include "platform/engine/files/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

// 2026-01-01 10:00:00, local time (the simulated zone is UTC).
constexpr long long kDefaultStartMillis = 1767261600000LL;

int usage() {
    std::cerr << "usage: game-host [--data DIR] [--state DIR] [--keep-going] [SCRIPT | -]\n";
    return 2;
}

std::string selfPath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

} // namespace

int main(int argc, char** argv) {
    host::HostLaunch launch;
    launch.dataDir = GAME_DEFAULT_ASSETS;
    launch.hostPath = selfPath(argv[0]);
    std::string scriptPath = "-";
    long long clockMillis = kDefaultStartMillis;
    host::ScriptOptions options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
            launch.dataDir = argv[++i];
        } else if (std::strcmp(argv[i], "--state") == 0 && hasValue) {
            launch.stateDir = argv[++i];
        } else if (std::strcmp(argv[i], "--clock") == 0 && hasValue) {
            clockMillis = std::atoll(argv[++i]);
        } else if (std::strcmp(argv[i], "--first-line") == 0 && hasValue) {
            options.firstLine = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--owns-state") == 0) {
            launch.ownsState = true;
        } else if (std::strcmp(argv[i], "--keep-going") == 0) {
            options.stopOnError = false;
            launch.keepGoing = true;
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

    if (launch.stateDir.empty()) {
        char pattern[] = "/tmp/game-host-XXXXXX";
        if (!::mkdtemp(pattern)) {
            std::cerr << "game-host: cannot make a folder for the stored files\n";
            return 1;
        }
        launch.stateDir = pattern;
        launch.ownsState = true;
    }
    std::filesystem::create_directories(launch.stateDir + "/engine");
    std::filesystem::create_directories(launch.stateDir + "/sdk");
    // Before anything reads the engine's stored settings (the library is already loaded).
    engine::FileUtils::getInstance()->setWritablePath(launch.stateDir + "/engine");

    engine::Clock::useSimulated(clockMillis, 0);
    launch.vm = host::JavaHost::create(GAME_JAVA_JAR, launch.dataDir);
    if (!launch.vm || !host::JavaHost::loadLibrary(launch.vm, GAME_LIBRARY_PATH)) return 1;
    // The SDK's store lives beside the engine's, as the app's files folder on a phone.
    if (!host::JavaHost::answerText(launch.vm, "com/libKelvo/CoreManagerNative", "getWritablePath",
                                    launch.stateDir + "/sdk"))
        return 1;
    // The ad calls the Java side receives go to the log; it answers them as a phone would.
    if (!host::HostAds::install(launch.vm)) return 1;
    // So do the statistics calls.
    if (!host::HostCallLog::install(launch.vm, {"com/libTJ/DataTJManagerNative"})) return 1;

    host::HostDriver driver(launch);
    std::istream& in = scriptPath == "-" ? std::cin : file;
    int status = host::runScript(in, driver, std::cout, std::cerr, options);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    if (launch.ownsState) {
        std::error_code ec;
        std::filesystem::remove_all(launch.stateDir, ec);
    }
    // Like the app's process: gone without tearing the game down.
    std::_Exit(status);
}
