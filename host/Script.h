// The host's script: one command a line, run against a driver that owns the game.
//
//   frames N            run N frames of 1/60 s
//   wait SECONDS        run frames for that long
//   touch X Y           tap at a design point (origin bottom-left)
//   swipe X1 Y1 X2 Y2   drag from one design point to another
//   tap NAME            tap the world centre of the topmost visible node of that name in the
//                       running scene; NAME may be a path A/B (a B inside an A)
//   type TEXT           type the rest of the line into the text field the keyboard is
//                       attached to; "\n" in it presses enter
//   popup NAME          open the game's popup of that class name on the running scene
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
    // Typing into the attached text field; false with a reason when none is attached.
    virtual bool type(const std::string& text, std::string& error);
    // Opening a popup by class name; false with a reason when there is no such popup.
    virtual bool popup(const std::string& className, std::string& error);
};

struct ScriptOptions {
    bool stopOnError = true;
};

// Runs every command of `in`; output goes to `out`, errors ("line N: ...") to `err`.
// Answers 0 when every command ran, 1 when any failed.
int runScript(std::istream& in, ScriptDriver& driver, std::ostream& out, std::ostream& err,
              const ScriptOptions& options);

} // namespace host
