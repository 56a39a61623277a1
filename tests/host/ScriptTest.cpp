// The host script's commands, argument checks and error handling.
#include "host/Script.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

// Writes each call it gets, so a test reads what the script asked for.
class Recorder : public host::ScriptDriver {
public:
    // Each accepted action adds its name, its arguments and a semicolon, so a single string shows
    // both the order and the values. Refused calls write nothing, and calls that just return text,
    // such as dump or boardText, leave no trace here either.
    std::ostringstream calls;
    void frames(int n) override { calls << "frames " << n << ";"; }
    void wait(double s) override { calls << "wait " << s << ";"; }
    void touch(float x, float y) override { calls << "touch " << x << "," << y << ";"; }
    void swipe(float a, float b, float c, float d) override {
        calls << "swipe " << a << "," << b << "," << c << "," << d << ";";
    }
    bool tap(const std::string& name, std::string& error) override {
        // A reserved name makes the driver refuse. The reason goes into error and no call is
        // written, so a test can check that the text reaches the user with its line number.
        if (name == "missing") {
            error = "no node named 'missing'";
            return false;
        }
        calls << "tap " << name << ";";
        return true;
    }
    void back() override { calls << "back;"; }
    void background() override { calls << "background;"; }
    void foreground() override { calls << "foreground;"; }
    bool seed(long v, std::string&) override {
        calls << "seed " << v << ";";
        return true;
    }
    bool boardMap(const std::string& name, std::string& error) override {
        if (name == "missing") {
            error = "cannot build a board from TileMap/missing.tmx";
            return false;
        }
        calls << "board-map " << name << ";";
        return true;
    }
    bool boardText(bool surface, std::string& out, std::string&) override {
        // The reply is handed back through out and not written to calls, so the tests find it in
        // the script's output.
        out = surface ? "SURFACE\n" : "BOARD\n";
        return true;
    }
    bool swipeCell(int a, int b, int c, int d, std::string&) override {
        calls << "swipe-cell " << a << "," << b << "," << c << "," << d << ";";
        return true;
    }
    bool tapCell(int c, int r, std::string&) override {
        calls << "tap-cell " << c << "," << r << ";";
        return true;
    }
    bool quiet(std::string&) override {
        calls << "quiet;";
        return true;
    }
    bool hintMove(int n, std::string& out, std::string&) override {
        calls << "hint-move " << n << ";";
        // Counts of 1 and 2 leave out empty, which the script prints as nothing at all. From 3 on
        // there is a reply without a line end, and the script adds one.
        if (n > 2) out = "no move";
        return true;
    }
    std::string dump() override { return "DUMP\n"; }
    std::string log() override { return "LOG\n"; }
    bool adReady(const std::string& position, bool on, std::string& error) override {
        if (position == "unknown") {
            error = "no ad position 'unknown'";
            return false;
        }
        calls << "ad ready " << position << " " << (on ? "on" : "off") << ";";
        return true;
    }
    bool adResult(const std::string& position, int code, std::string& error) override {
        (void)error;
        calls << "ad result " << position << " " << code << ";";
        return true;
    }
    bool type(const std::string& text, std::string&) override {
        calls << "type [" << text << "];";
        return true;
    }
    bool popup(const std::string& className, std::string& error) override {
        if (className == "Nothing") {
            error = "no popup of the class 'Nothing'";
            return false;
        }
        calls << "popup " << className << ";";
        return true;
    }
    void launch() override { calls << "launch;"; }
    bool setDate(int64_t seconds, std::string& error) override {
        // 1767225600 is 2026-01-01 00:00 UTC. It plays the part of the current time, so a date in
        // 2025 is refused as going back.
        if (seconds < 1767225600) {
            error = "the clock cannot go back";
            return false;
        }
        calls << "date " << seconds << ";";
        return true;
    }
    // Gets the unread part of the script and the number of its first line. The recorder only notes
    // them; running the rest is left to the script runner after a true return.
    bool restart(const std::string& remaining, int nextLine, std::string& error) override {
        if (failRestart) {
            error = "cannot relaunch";
            return false;
        }
        calls << "restart " << nextLine << " [" << remaining << "];";
        return true;
    }
    // Becomes true once a back has been recorded, and only if the test asked for it. The game can
    // thus end at a known point in the middle of a script.
    bool ended() override { return endAfterBack && calls.str().find("back;") != std::string::npos; }
    bool failRestart = false;
    bool endAfterBack = false;
    // Boosters arrive in a map, so they are written in order of id, and a repeated id appears once
    // with its counts added up.
    bool openLevel(int number, const std::map<int, int>& tools, std::string& error) override {
        if (number == 999) {
            error = "level 999 is not in the catalogue";
            return false;
        }
        calls << "level " << number;
        for (const auto& [id, count] : tools) calls << " " << id << ":" << count;
        calls << ";";
        return true;
    }
    bool levelState(std::string& out, std::string&) override {
        out = "state 0\n";
        return true;
    }
    bool untilCondition(const std::string& what, double seconds, std::string& error) override {
        // Fails at once without waiting, so the error path can be tested without spending real
        // time.
        if (what == "never") {
            error = "'never' not reached within 1 s";
            return false;
        }
        calls << "until " << what << " " << seconds << ";";
        return true;
    }
    bool give(const std::string& item, int count, std::string&) override {
        calls << "give " << item << " " << count << ";";
        return true;
    }
    bool setting(const std::string& key, const std::string& value, std::string&) override {
        calls << "setting " << key << "=" << value << ";";
        return true;
    }
    bool ftue(const std::string& mode, std::string&) override {
        calls << "ftue " << mode << ";";
        return true;
    }
};

// Holds copies of everything a run produced, because the recorder and the streams are gone when
// run returns.
struct Outcome {
    int status;
    std::string calls, out, err;
};

// Plays a script against a new recorder, so no state passes from one run to the next. The defaults
// are a script that stops at its first error, a restart that works and a game that does not end.
Outcome run(const std::string& script, bool stopOnError = true, bool failRestart = false, bool endAfterBack = false) {
    Recorder r;
    r.failRestart = failRestart;
    r.endAfterBack = endAfterBack;
    std::istringstream in(script);
    std::ostringstream out, err;
    int status = host::runScript(in, r, out, err, host::ScriptOptions{stopOnError});
    return {status, r.calls.str(), out.str(), err.str()};
}

} // namespace

TEST(HostScript, RunsEveryCommandInOrder) {
    // The comment and the blank line cause no calls. The launch comes by itself ahead of the first
    // command, and quit ends the script with status 0, so the frames 9 after it is not run.
    Outcome r = run("# demo\n\nframes 3\nwait 1.5\ntouch 10 20\nswipe 1 2 3 4\ntap play\nback\nbackground\n"
                    "foreground\ndump\nlog\nquit\nframes 9\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.calls, "launch;frames 3;wait 1.5;touch 10,20;swipe 1,2,3,4;tap play;back;background;foreground;");
    EXPECT_EQ(r.out, "DUMP\nLOG\n");
    EXPECT_EQ(r.err, "");
}

TEST(HostScript, AdAnswersForAPosition) {
    Outcome r = run("ad ready home_mfzs off\nad ready level_win on\nad result home_mfzs 1\nad result pause -3\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.calls, "launch;ad ready home_mfzs off;ad ready level_win on;ad result home_mfzs 1;ad result pause -3;");
    EXPECT_EQ(r.err, "");
}

TEST(HostScript, TypeTakesTheRestOfTheLineAndPopupAClassName) {
    // One space after the command is taken as the separator and all others are kept, so two spaces
    // leave one in front of the text. A backslash followed by n in the script becomes a line end
    // in the typed text.
    Outcome r = run("type  two  spaces\ntype code 42\\n\npopup UIShopLayer\ntap Panel_root/Button_close\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.calls, "launch;type [ two  spaces];type [code 42\n];popup UIShopLayer;tap Panel_root/Button_close;");
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {{"type\n", "line 1: 'type' takes a text\n"},
                          {"popup\n", "line 1: 'popup' takes one class name\n"},
                          {"popup A B\n", "line 1: 'popup' takes one class name\n"},
                          {"popup Nothing\n", "line 1: no popup of the class 'Nothing'\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case is a script of its own, so the reported line is 1. The error is compared in
        // full here, including its line end.
        Outcome bad = run(c.script);
        EXPECT_EQ(bad.status, 1);
        EXPECT_EQ(bad.err, c.error);
    }
}

TEST(HostScript, BoardCommands) {
    // The seed comes before the launch because it is the first command. hint-move without a number
    // asks for one move.
    Outcome r = run("seed 7\nboard-map board_plain\nboard\nboard surface\nswipe-cell 1 2 1 3\ntap-cell 0 4\nquiet\n"
                    "hint-move\nhint-move 5\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.calls, "seed 7;launch;board-map board_plain;swipe-cell 1,2,1,3;tap-cell 0,4;quiet;hint-move 1;hint-move 5;");
    // hint-move 1 gave an empty reply and adds no blank line; no move comes from the call with 5.
    EXPECT_EQ(r.out, "BOARD\nSURFACE\nno move\n");
    EXPECT_EQ(r.err, "");
}

TEST(HostScript, LevelCommands) {
    // The boosters 7:1 0:2 7:1 merge into 0:2 7:2. An until without a time waits up to 10 seconds,
    // which is why gate=0 is recorded with 10.
    Outcome r = run("ftue off\nlevel 1\nlevel 12 7:1 0:2 7:1\nstate\nuntil gate=0\nuntil GameWinLayer 30\n"
                    "give coins 50\ngive 4 2\nsetting LevelWinDouble 3\nftue reset\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.calls, "launch;ftue off;level 1;level 12 0:2 7:2;until gate=0 10;until GameWinLayer 30;give coins 50;"
                       "give 4 2;setting LevelWinDouble=3;ftue reset;");
    EXPECT_EQ(r.out, "state 0\n");
    EXPECT_EQ(r.err, "");
}

TEST(HostScript, BadLinesNameTheirLineAndStopOrGoOn) {
    // The error text is the expected beginning of the message and not always the whole of it, so a
    // case may leave out the tail.
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump 3", "line 2: unknown command 'jump'"},
        {"frames", "line 2: 'frames' takes 1 number"},
        {"frames 1.5", "line 2: frame count must be a whole number"},
        {"frames -1", "line 2: frame count must be a whole number"},
        {"wait x", "line 2: 'x' is not a number"},
        {"wait -2", "line 2: time must be from 0"},
        {"touch 1", "line 2: 'touch' takes 2 numbers"},
        {"swipe 1 2 3", "line 2: 'swipe' takes 4 numbers"},
        {"tap", "line 2: 'tap' takes one name"},
        {"tap missing", "line 2: no node named 'missing'"},
        {"dump now", "line 2: 'dump' takes no argument"},
        {"ad", "line 2: 'ad' takes 'ready POSITION on|off' or 'result POSITION CODE'"},
        {"ad ready home_mfzs", "line 2: 'ad' takes 'ready POSITION on|off'"},
        {"ad ready home_mfzs yes", "line 2: 'ad ready' takes on or off, not 'yes'"},
        {"ad result home_mfzs 1.5", "line 2: '1.5' is not a whole number"},
        {"ad result home_mfzs x", "line 2: 'x' is not a whole number"},
        {"ad close home_mfzs 1", "line 2: 'ad' takes 'ready POSITION on|off'"},
        {"ad ready unknown on", "line 2: no ad position 'unknown'"},
        {"seed x", "line 2: 'x' is not a number"},
        {"seed 1.5", "line 2: '1.5' is not a whole number"},
        {"board-map", "line 2: 'board-map' takes one map name"},
        {"board-map missing", "line 2: cannot build a board from TileMap/missing.tmx"},
        {"board top", "line 2: 'board' takes nothing or 'surface'"},
        {"swipe-cell 1 2 3", "line 2: 'swipe-cell' takes 4 numbers"},
        {"tap-cell 1 b", "line 2: 'b' is not a number"},
        {"quiet now", "line 2: 'quiet' takes no argument"},
        {"hint-move 0", "line 2: 'hint-move' takes a count of 1 or more"},
        {"hint-move 1 2", "line 2: 'hint-move' takes at most one number"},
        {"date 2026-01-02", "line 2: 'date' takes YYYY-MM-DD HH:MM"},
        {"date 2026-1-2 10:00", "line 2: 'date' takes YYYY-MM-DD HH:MM"},
        {"date 2026-02-30 10:00", "line 2: '2026-02-30 10:00' is not a date and time"},
        {"date 2026-01-02 24:00", "line 2: '2026-01-02 24:00' is not a date and time"},
        {"date 2025-12-31 10:00", "line 2: the clock cannot go back"},
        {"restart now", "line 2: 'restart' takes no argument"},
        {"level", "line 2: 'level' takes a level number and boosters ID:COUNT"},
        {"level x", "line 2: 'x' is not a number"},
        {"level 999", "line 2: level 999 is not in the catalogue"},
        {"level 1 7", "line 2: '7' is not a booster ID:COUNT"},
        {"level 1 7:0", "line 2: '7:0' is not a booster ID:COUNT"},
        {"level 1 a:1", "line 2: 'a:1' is not a booster ID:COUNT"},
        {"state now", "line 2: 'state' takes no argument"},
        {"until", "line 2: 'until' takes a class, a name or KEY=VALUE"},
        {"until x 0", "line 2: 'until' takes a class, a name or KEY=VALUE"},
        {"until never 1", "line 2: 'never' not reached within 1 s"},
        {"give coins", "line 2: 'give' takes an item and a count of 0 or more"},
        {"give coins -1", "line 2: 'give' takes an item and a count of 0 or more"},
        {"setting key", "line 2: 'setting' takes a key and a value"},
        {"ftue maybe", "line 2: 'ftue' takes on, off or reset"},
    };
    for (const Case& c : cases) {
        // The bad line always stands second, between two good ones. That fixes the number in the
        // message and shows what ran before and after it.
        Outcome stop = run(std::string("frames 1\n") + c.line + "\nframes 2\n");
        EXPECT_EQ(stop.status, 1) << c.line;
        // rfind from position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(stop.err.rfind(c.error, 0), 0u) << c.line << " -> " << stop.err;
        // A line that fails must leave no call of its own, whether the script or the driver
        // refused it.
        EXPECT_EQ(stop.calls, "launch;frames 1;") << c.line;

        // With stopping turned off the third line still runs, but the status stays 1, so a later
        // success does not hide the error.
        Outcome keepGoing = run(std::string("frames 1\n") + c.line + "\nframes 2\n", false);
        EXPECT_EQ(keepGoing.status, 1) << c.line;
        EXPECT_EQ(keepGoing.calls, "launch;frames 1;frames 2;") << c.line;
    }
}

// Seed and date before the first other command set up the launch; later ones act at once.
TEST(HostScript, SeedAndDateBeforeTheirFirstOtherCommandComeBeforeTheLaunch) {
    // The comment line does not count as a command, so seed and date still come first. Dates are
    // read as UTC: 2026-03-04 05:06 is 1772582400 for the day plus 18360 for the time, which makes
    // 1772600760.
    Outcome r = run("# set up\nseed 7\ndate 2026-03-04 05:06\nframes 1\nseed 8\ndate 2026-03-05 00:00\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.calls, "seed 7;date 1772600760;launch;frames 1;seed 8;date 1772668800;");
}

TEST(HostScript, AScriptWithNothingToDoStillLaunches) {
    EXPECT_EQ(run("").calls, "launch;");
    // A script of nothing but set-up reaches its end without a command to trigger the launch, so
    // the launch follows the date there.
    EXPECT_EQ(run("date 2026-01-02 00:00\n").calls, "date 1767312000;launch;");
}

// The rest of the script goes to the new launch, its lines numbered as in the script.
TEST(HostScript, RestartHandsTheRestOverToANewLaunch) {
    Outcome r = run("frames 1\nrestart\ndate 2026-01-02 00:00\nframes 2\njump\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.calls,
              "launch;frames 1;restart 3 [date 2026-01-02 00:00\nframes 2\njump\n];date 1767312000;launch;frames 2;");
    EXPECT_EQ(r.err, "line 5: unknown command 'jump'\n");

    // A refused relaunch counts as an error on the line of the restart itself. Nothing of the rest
    // is run, and no second launch takes place.
    Outcome failed = run("frames 1\nrestart\nframes 2\n", true, true);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.calls, "launch;frames 1;");
    EXPECT_EQ(failed.err, "line 2: cannot relaunch\n");
}

TEST(HostScript, StopsWhenTheGameEnds) {
    // The end of the game is noticed after back, so frames 2 is dropped. This is not an error: the
    // status is 0 and the notice goes to the normal output.
    Outcome r = run("frames 1\nback\nframes 2\n", true, false, true);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.calls, "launch;frames 1;back;");
    EXPECT_EQ(r.out, "the game ended\n");
}

