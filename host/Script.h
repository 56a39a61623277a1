// The host's script: one command a line, run against a driver that owns the game.
//
//   frames N            run N frames of 1/60 s
//   wait SECONDS        run frames for that long
//   touch X Y           tap at a design point (origin bottom-left)
//   swipe X1 Y1 X2 Y2   drag from one design point to another
//   tap NAME            tap the centre of the node of that name in the running scene
//   back                press and release the back key
//   background          the app goes to the background
//   foreground          the app comes back
//   dump                print the scene dump
//   log                 print the log lines written since the last `log`
//   ad ready POS on|off the Java side's ad networks have (on) or lack (off) loaded ads for
//                       the ad position POS (its type and agents)
//   ad result POS CODE  the open result the Java side reports for POS (0: watched to the end)
//   quit                stop the script
// Blank lines and lines starting with "#" are skipped.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace host {

class ScriptDriver {
public:
    virtual ~ScriptDriver() = default;
    virtual void frames(int count) = 0;
    virtual void wait(double seconds) = 0;
    virtual void touch(float x, float y) = 0;
    virtual void swipe(float x1, float y1, float x2, float y2) = 0;
    // False with a reason when no such node can be tapped.
    virtual bool tap(const std::string& name, std::string& error) = 0;
    virtual void back() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual std::string dump() = 0;
    virtual std::string log() = 0;
    // The Java side's ad answers for a position; false with a reason when they cannot be set.
    virtual bool adReady(const std::string& position, bool on, std::string& error);
    virtual bool adResult(const std::string& position, int code, std::string& error);
};

struct ScriptOptions {
    bool stopOnError = true;
};

// Runs every command of `in`; output goes to `out`, errors ("line N: ...") to `err`.
// Answers 0 when every command ran, 1 when any failed.
int runScript(std::istream& in, ScriptDriver& driver, std::ostream& out, std::ostream& err,
              const ScriptOptions& options);

} // namespace host
