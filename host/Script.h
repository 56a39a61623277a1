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
//   date YYYY-MM-DD HH:MM  the simulated local date and time (forward only once launched)
//   restart             a new launch of the game on the same stored files, as when the
//                       process is killed and the app opened again
//   seed N              srand48(N) after the tool's own first seeding
//   board-map NAME      a bare board of "TileMap/NAME.tmx" (plain fruits fall) in a new scene
//   board               the board, one line per row, top row first (data/README.md)
//   board surface       the same for covers, surfaces and ice
//   swipe-cell C1 R1 C2 R2  a swipe from the centre of one cell to another's
//   tap-cell C R        a tap on a cell
//   quiet               run until the board is quiet (bounded)
//   hint-move [N]       up to N moves (default 1), each the first hint's swap, then quiet;
//                       prints "refused" or "no move" when it stops early; in a level it
//                       waits for the level to take input and prints "won" or "out of
//                       moves" when the level left play
//   level N [ID:COUNT ...]  level N of the catalogue with pre-level boosters, as the
//                       level-start popup opens it (the start-up's loading first)
//   state               the level's state, one "key value" a line (LevelDriver::state)
//   until WHAT [S]      run until a node of that class or name is on the scene, or a
//                       state key has a value (KEY=VALUE); at most S seconds (10)
//   give ITEM COUNT     grant goods: an item id, or coins, catcoins, energy
//   setting KEY VALUE   a stored setting (a whole number, true/false, else a text)
//   ftue on|off|reset   the tutorial kept as stored, skipped (every group complete), or
//                       its stored progress cleared
//   quit                stop the script
// Blank lines and lines starting with "#" are skipped. The game is launched before the
// first command other than `seed` and `date`, so those two set up the launch itself. When
// the game ends (its exit dialog), the script stops with "the game ended".
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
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

    // Launches the game (once, before the first command that needs it).
    virtual void launch() {}
    // Seconds since the epoch of the simulated local date and time; false with a reason.
    virtual bool setDate(int64_t localSeconds, std::string& error);
    // A new launch that goes on with `remaining` (the script's lines after this one, the
    // first of them numbered `nextLine`). A host that relaunches its process does not
    // return; a driver that returns true has the script go on in place.
    virtual bool restart(const std::string& remaining, int nextLine, std::string& error);
    // True once the game has ended.
    virtual bool ended() { return false; }
    // The board commands; false with a reason when they cannot run.
    virtual bool seed(long value, std::string& error);
    virtual bool boardMap(const std::string& name, std::string& error);
    virtual bool boardText(bool surface, std::string& out, std::string& error);
    virtual bool swipeCell(int c1, int r1, int c2, int r2, std::string& error);
    virtual bool tapCell(int c, int r, std::string& error);
    virtual bool quiet(std::string& error);
    // `out` gets what stopped the moves early ("refused", "no move"), else nothing.
    virtual bool hintMove(int count, std::string& out, std::string& error);
    // The level commands; false with a reason when they cannot run.
    virtual bool openLevel(int number, const std::map<int, int>& tools, std::string& error);
    virtual bool levelState(std::string& out, std::string& error);
    virtual bool untilCondition(const std::string& what, double seconds, std::string& error);
    virtual bool give(const std::string& item, int count, std::string& error);
    virtual bool setting(const std::string& key, const std::string& value, std::string& error);
    virtual bool ftue(const std::string& mode, std::string& error);
};

struct ScriptOptions {
    bool stopOnError = true;
    // The number of the script's first line (a relaunched host goes on where it was).
    int firstLine = 1;
};

// Runs every command of `in`; output goes to `out`, errors ("line N: ...") to `err`.
// Answers 0 when every command ran, 1 when any failed.
int runScript(std::istream& in, ScriptDriver& driver, std::ostream& out, std::ostream& err,
              const ScriptOptions& options);

} // namespace host
