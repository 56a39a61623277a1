// The host script's commands, argument checks and error handling.
#include "host/Script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Writes each call it gets, so a test reads what the script asked for.
class Recorder : public host::ScriptDriver {
public:
    std::ostringstream calls;
    void frames(int n) override { calls << "frames " << n << ";"; }
    void wait(double s) override { calls << "wait " << s << ";"; }
    void touch(float x, float y) override { calls << "touch " << x << "," << y << ";"; }
    void swipe(float a, float b, float c, float d) override {
        calls << "swipe " << a << "," << b << "," << c << "," << d << ";";
    }
    bool tap(const std::string& name, std::string& error) override {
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
};

struct Outcome {
    int status;
    std::string calls, out, err;
};

Outcome run(const std::string& script, bool stopOnError = true) {
    Recorder r;
    std::istringstream in(script);
    std::ostringstream out, err;
    int status = host::runScript(in, r, out, err, host::ScriptOptions{stopOnError});
    return {status, r.calls.str(), out.str(), err.str()};
}

} // namespace

TEST(HostScript, RunsEveryCommandInOrder) {
    Outcome r = run("# demo\n\nframes 3\nwait 1.5\ntouch 10 20\nswipe 1 2 3 4\ntap play\nback\nbackground\n"
                    "foreground\ndump\nlog\nquit\nframes 9\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.calls, "frames 3;wait 1.5;touch 10,20;swipe 1,2,3,4;tap play;back;background;foreground;");
    EXPECT_EQ(r.out, "DUMP\nLOG\n");
    EXPECT_EQ(r.err, "");
}

TEST(HostScript, AdAnswersForAPosition) {
    Outcome r = run("ad ready home_mfzs off\nad ready level_win on\nad result home_mfzs 1\nad result pause -3\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.calls, "ad ready home_mfzs off;ad ready level_win on;ad result home_mfzs 1;ad result pause -3;");
    EXPECT_EQ(r.err, "");
}

TEST(HostScript, TypeTakesTheRestOfTheLineAndPopupAClassName) {
    Outcome r = run("type  two  spaces\ntype code 42\\n\npopup UIShopLayer\ntap Panel_root/Button_close\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.calls, "type [ two  spaces];type [code 42\n];popup UIShopLayer;tap Panel_root/Button_close;");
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
        Outcome bad = run(c.script);
        EXPECT_EQ(bad.status, 1);
        EXPECT_EQ(bad.err, c.error);
    }
}

TEST(HostScript, BadLinesNameTheirLineAndStopOrGoOn) {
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
    };
    for (const Case& c : cases) {
        Outcome stop = run(std::string("frames 1\n") + c.line + "\nframes 2\n");
        EXPECT_EQ(stop.status, 1) << c.line;
        EXPECT_EQ(stop.err.rfind(c.error, 0), 0u) << c.line << " -> " << stop.err;
        EXPECT_EQ(stop.calls, "frames 1;") << c.line;

        Outcome keepGoing = run(std::string("frames 1\n") + c.line + "\nframes 2\n", false);
        EXPECT_EQ(keepGoing.status, 1) << c.line;
        EXPECT_EQ(keepGoing.calls, "frames 1;frames 2;") << c.line;
    }
}
