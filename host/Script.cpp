/*
 * Reads a script line by line, checks the words of each command and calls the matching
 * ScriptDriver method. The parsing helpers return false with a message in `error`; runScript
 * prints it with the line number, turns the status to 1 and goes on or stops as the options say.
 * The driver is launched just before the first command that needs the game, while `seed` and
 * `date` may come earlier. The ScriptDriver methods defined here only refuse, so a host overrides
 * those it supports.
 */
#include "host/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

namespace host {
namespace {

// Runs of spaces and tabs count as one separator, so no word is ever empty. There is no quoting:
// an argument cannot hold a space, which is why `type` goes back to the raw line.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> words;
    for (std::string w; ss >> w;) words.push_back(w);
    return words;
}

// The whole text must be a number: "12" passes, "12px" does not. Empty text is refused first, as
// strtod would read it as 0. isfinite turns away "inf", "nan" and values too large for a double,
// such as "1e999".
bool toNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Parses `count` numbers from words[1..]; fills `error` when they are not all there.
bool numbers(const std::vector<std::string>& words, size_t count, std::vector<double>& out,
             std::string& error) {
    // The count must be exact, so surplus words are an error too. words[0] is the command itself
    // and must be there.
    if (words.size() != count + 1) {
        error = "'" + words[0] + "' takes " + std::to_string(count) + " number" + (count == 1 ? "" : "s");
        return false;
    }
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (!toNumber(words[i + 1], out[i])) {
            error = "'" + words[i + 1] + "' is not a number";
            return false;
        }
    }
    return true;
}

// "ad ready POSITION on|off" and "ad result POSITION CODE".
bool adCommand(const std::vector<std::string>& words, ScriptDriver& driver, std::string& error) {
    const std::string usage = "'ad' takes 'ready POSITION on|off' or 'result POSITION CODE'";
    if (words.size() != 4) {
        error = usage;
        return false;
    }
    if (words[1] == "ready") {
        if (words[3] != "on" && words[3] != "off") {
            error = "'ad ready' takes on or off, not '" + words[3] + "'";
            return false;
        }
        return driver.adReady(words[2], words[3] == "on", error);
    }
    if (words[1] == "result") {
        double code = 0;
        // "2.5" fails because its floor is 2. The bound of 1e9 keeps the cast to int below within
        // range.
        if (!toNumber(words[3], code) || code != std::floor(code) || std::fabs(code) > 1e9) {
            error = "'" + words[3] + "' is not a whole number";
            return false;
        }
        return driver.adResult(words[2], static_cast<int>(code), error);
    }
    error = usage;
    return false;
}

// "date YYYY-MM-DD HH:MM": seconds since the epoch of that local time (zone-free).
bool parseDate(const std::vector<std::string>& words, int64_t& seconds, std::string& error) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    // Catches text after the date or time: with "2024-05-01x" sscanf converts four items instead
    // of three, and the line is refused.
    char tail = 0;
    // The lengths demand leading zeros. "2024-5-1" would convert well enough, but it is 8
    // characters long instead of 10.
    if (words.size() != 3 || std::sscanf(words[1].c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) != 3 ||
        std::sscanf(words[2].c_str(), "%2d:%2d%c", &h, &mi, &tail) != 2 || words[1].size() != 10 ||
        words[2].size() != 5) {
        error = "'date' takes YYYY-MM-DD HH:MM";
        return false;
    }
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it is used as an index into `days`. February has 29 days in the
    // table, so the last part refuses the 29th outside leap years: 2000 and 2024 pass, 2023 and
    // 2100 do not.
    if (y < 1970 || y > 2999 || mo < 1 || mo > 12 || d < 1 || d > days[mo - 1] || h > 23 || mi > 59 ||
        (mo == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)))) {
        error = "'" + words[1] + " " + words[2] + "' is not a date and time";
        return false;
    }
    // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    // timegm takes the fields as UTC, so the time zone of the host machine has no effect:
    // 1970-01-02 00:00 always gives 86400.
    seconds = static_cast<int64_t>(timegm(&tm));
    return true;
}

// Takes all that is still unread and leaves the stream at its end, so the caller cannot go on
// reading lines from it.
std::string rest(std::istream& in) {
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Whole numbers from words[1..]; fills `error` when they are not all there.
bool wholeNumbers(const std::vector<std::string>& words, size_t count, std::vector<int>& out, std::string& error) {
    std::vector<double> n;
    if (!numbers(words, count, n, error)) return false;
    out.clear();
    for (size_t i = 0; i < count; ++i) {
        // Works on the value and not on how it is written: "1e3" is accepted as 1000, "2.5" is
        // refused. The bound protects the cast to int.
        if (n[i] != std::floor(n[i]) || std::fabs(n[i]) > 1e9) {
            error = "'" + words[i + 1] + "' is not a whole number";
            return false;
        }
        out.push_back(static_cast<int>(n[i]));
    }
    return true;
}

// The board commands: "seed", "board-map", "board [surface]", "swipe-cell", "tap-cell",
// "quiet", "hint-move [N]".
bool boardCommand(const std::vector<std::string>& words, ScriptDriver& driver, std::ostream& out, std::string& error) {
    // Expects a command that isBoardCommand accepts. `hint-move` has no test of its own: what is
    // left after the other branches is handled as that.
    const std::string& cmd = words[0];
    std::vector<int> n;
    if (cmd == "seed") {
        if (!wholeNumbers(words, 1, n, error)) return false;
        return driver.seed(n[0], error);
    }
    if (cmd == "board-map") {
        if (words.size() != 2) {
            error = "'board-map' takes one map name";
            return false;
        }
        return driver.boardMap(words[1], error);
    }
    if (cmd == "board") {
        if (words.size() > 2 || (words.size() == 2 && words[1] != "surface")) {
            error = "'board' takes nothing or 'surface'";
            return false;
        }
        std::string text;
        // A second word can only be "surface" by now, so the number of words alone tells which
        // text is wanted.
        if (!driver.boardText(words.size() == 2, text, error)) return false;
        out << text;
        return true;
    }
    if (cmd == "swipe-cell") {
        if (!wholeNumbers(words, 4, n, error)) return false;
        return driver.swipeCell(n[0], n[1], n[2], n[3], error);
    }
    if (cmd == "tap-cell") {
        if (!wholeNumbers(words, 2, n, error)) return false;
        return driver.tapCell(n[0], n[1], error);
    }
    if (cmd == "quiet") {
        if (words.size() != 1) {
            error = "'quiet' takes no argument";
            return false;
        }
        return driver.quiet(error);
    }
    // hint-move [N]
    int count = 1;
    if (words.size() > 2) {
        error = "'hint-move' takes at most one number";
        return false;
    }
    if (words.size() == 2) {
        if (!wholeNumbers(words, 1, n, error)) return false;
        if (n[0] < 1) {
            error = "'hint-move' takes a count of 1 or more";
            return false;
        }
        count = n[0];
    }
    std::string stopped;
    if (!driver.hintMove(count, stopped, error)) return false;
    // A text here means that the moves stopped early. That is reported as output, not as an error,
    // so the script's status stays as it was.
    if (!stopped.empty()) out << stopped << "\n";
    return true;
}

// A new board command needs an entry here and a branch in boardCommand. Without the entry it is
// unknown; with the entry alone it would run as `hint-move`.
bool isBoardCommand(const std::string& cmd) {
    return cmd == "seed" || cmd == "board-map" || cmd == "board" || cmd == "swipe-cell" || cmd == "tap-cell" ||
           cmd == "quiet" || cmd == "hint-move";
}

const char* const kNoBoard = "this host has no board";

// The level commands: "level N [ID:COUNT ...]", "state", "until WHAT [S]", "give ITEM
// COUNT", "setting KEY VALUE", "ftue on|off|reset".
bool isLevelCommand(const std::string& cmd) {
    // Must agree with the branches of levelCommand, where a listed name without a branch would be
    // handled as `ftue`.
    return cmd == "level" || cmd == "state" || cmd == "until" || cmd == "give" || cmd == "setting" || cmd == "ftue";
}

bool levelCommand(const std::vector<std::string>& words, ScriptDriver& driver, std::ostream& out, std::string& error) {
    const std::string& cmd = words[0];
    if (cmd == "level") {
        if (words.size() < 2) {
            error = "'level' takes a level number and boosters ID:COUNT";
            return false;
        }
        std::vector<int> n;
        // Only the first two words are passed on, because the helper wants an exact count and
        // boosters may follow the level number.
        if (!wholeNumbers({words[0], words[1]}, 1, n, error)) return false;
        std::map<int, int> tools;
        for (size_t i = 2; i < words.size(); ++i) {
            const size_t colon = words[i].find(':');
            double id = 0, count = 0;
            // "5:2" is split into id 5 and count 2. Both must be whole and at most a million; an
            // id may be 0, a count may not.
            if (colon == std::string::npos || !toNumber(words[i].substr(0, colon), id) ||
                !toNumber(words[i].substr(colon + 1), count) || id != std::floor(id) || count != std::floor(count) ||
                id < 0 || id > 1e6 || count < 1 || count > 1e6) {
                error = "'" + words[i] + "' is not a booster ID:COUNT";
                return false;
            }
            // Repeated ids add up: "5:1 5:2" gives three of booster 5.
            tools[static_cast<int>(id)] += static_cast<int>(count);
        }
        return driver.openLevel(n[0], tools, error);
    }
    if (cmd == "state") {
        if (words.size() != 1) {
            error = "'state' takes no argument";
            return false;
        }
        std::string text;
        if (!driver.levelState(text, error)) return false;
        out << text;
        return true;
    }
    if (cmd == "until") {
        // Stays at 10 when no time is given; otherwise toNumber writes the third word into it
        // inside the condition below.
        double seconds = 10;
        if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && (!toNumber(words[2], seconds) ||
                                                                           seconds <= 0 || seconds > 1e5))) {
            error = "'until' takes a class, a name or KEY=VALUE, and at most a number of seconds";
            return false;
        }
        return driver.untilCondition(words[1], seconds, error);
    }
    if (cmd == "give") {
        std::vector<int> n;
        // The item may be a name, so only the count is passed to the number check. The number of
        // words is tested first, which keeps words[2] from being read when it is not there.
        if (words.size() != 3 || !wholeNumbers({words[0], words[2]}, 1, n, error) || n[0] < 0) {
            // A message from wholeNumbers, as for "give coins x", is kept. A negative count such
            // as -3 leaves `error` empty and gets the general text.
            if (error.empty() || words.size() != 3) error = "'give' takes an item and a count of 0 or more";
            return false;
        }
        return driver.give(words[1], n[0], error);
    }
    if (cmd == "setting") {
        if (words.size() != 3) {
            error = "'setting' takes a key and a value";
            return false;
        }
        return driver.setting(words[1], words[2], error);
    }
    // ftue on|off|reset
    if (words.size() != 2 || (words[1] != "on" && words[1] != "off" && words[1] != "reset")) {
        error = "'ftue' takes on, off or reset";
        return false;
    }
    return driver.ftue(words[1], error);
}

const char* const kNoLevel = "this host has no level";

} // namespace

// The refusals from here on are what a host without the feature answers. The message comes out as
// an ordinary failed line, so the rest of the script can still run when errors do not stop it.
bool ScriptDriver::openLevel(int, const std::map<int, int>&, std::string& error) {
    error = kNoLevel;
    return false;
}
bool ScriptDriver::levelState(std::string&, std::string& error) {
    error = kNoLevel;
    return false;
}
bool ScriptDriver::untilCondition(const std::string&, double, std::string& error) {
    error = kNoLevel;
    return false;
}
bool ScriptDriver::give(const std::string&, int, std::string& error) {
    error = kNoLevel;
    return false;
}
bool ScriptDriver::setting(const std::string&, const std::string&, std::string& error) {
    error = kNoLevel;
    return false;
}
bool ScriptDriver::ftue(const std::string&, std::string& error) {
    error = kNoLevel;
    return false;
}

bool ScriptDriver::seed(long, std::string& error) {
    error = kNoBoard;
    return false;
}
bool ScriptDriver::boardMap(const std::string&, std::string& error) {
    error = kNoBoard;
    return false;
}
bool ScriptDriver::boardText(bool, std::string&, std::string& error) {
    error = kNoBoard;
    return false;
}
bool ScriptDriver::swipeCell(int, int, int, int, std::string& error) {
    error = kNoBoard;
    return false;
}
bool ScriptDriver::tapCell(int, int, std::string& error) {
    error = kNoBoard;
    return false;
}
bool ScriptDriver::quiet(std::string& error) {
    error = kNoBoard;
    return false;
}
bool ScriptDriver::hintMove(int, std::string&, std::string& error) {
    error = kNoBoard;
    return false;
}

bool ScriptDriver::setDate(int64_t, std::string& error) {
    error = "this host has no clock";
    return false;
}

bool ScriptDriver::restart(const std::string&, int, std::string& error) {
    error = "this host cannot relaunch the game";
    return false;
}

bool ScriptDriver::adReady(const std::string&, bool, std::string& error) {
    error = "this host has no ad answers";
    return false;
}

bool ScriptDriver::adResult(const std::string&, int, std::string& error) {
    error = "this host has no ad answers";
    return false;
}

bool ScriptDriver::type(const std::string&, std::string& error) {
    error = "this host has no keyboard";
    return false;
}

bool ScriptDriver::popup(const std::string&, std::string& error) {
    error = "this host opens no popups";
    return false;
}

// Returns 0 when no line failed and 1 otherwise. With stopOnError the first failure ends the run;
// without it later lines still run, but the status stays 1.
int runScript(std::istream& in, ScriptDriver& driver, std::ostream& out, std::ostream& err,
              const ScriptOptions& options) {
    int status = 0;
    // One below the first line, because the number goes up before each line is looked at. Blank
    // lines and # comments count too, so messages match the script as written.
    int lineNumber = options.firstLine - 1;
    bool launched = false;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string& cmd = words[0];
        std::vector<double> n;
        std::string error;
        bool ok = true;
        // Any command but these two starts the game, even `quit` or an unknown word. `seed` and
        // `date` are let through so that they can take effect before the game's first frame.
        if (!launched && cmd != "seed" && cmd != "date") {
            driver.launch();
            launched = true;
        }
        if (cmd == "date") {
            int64_t seconds = 0;
            ok = parseDate(words, seconds, error) && driver.setDate(seconds, error);
        } else if (cmd == "restart") {
            if (words.size() != 1) {
                ok = false;
                error = "'restart' takes no argument";
            } else {
                // restart may replace the process and never return, so what has been written so
                // far must go out first.
                out.flush();
                err.flush();
                // The rest is read before the call, because the driver has to hand it to the new
                // process. From then on `in` is empty, so this branch has to return instead of
                // going on with the loop.
                const std::string remaining = rest(in);
                ok = driver.restart(remaining, lineNumber + 1, error);
                if (!ok) {
                    err << "line " << lineNumber << ": " << error << "\n";
                    status = 1;
                    if (options.stopOnError) return status;
                }
                // The driver relaunched in place (or could not): the rest runs on its own.
                std::istringstream again(remaining);
                ScriptOptions next = options;
                next.firstLine = lineNumber + 1;
                return std::max(status, runScript(again, driver, out, err, next));
            }
        } else if (cmd == "frames") {
            ok = numbers(words, 1, n, error);
            // The upper bound also keeps the cast to int in range. A count of 0 is allowed and
            // still launches the game if nothing has before.
            if (ok && (n[0] < 0 || n[0] != std::floor(n[0]) || n[0] > 1e7)) {
                ok = false;
                error = "frame count must be a whole number from 0 to 10000000";
            }
            if (ok) driver.frames(static_cast<int>(n[0]));
        } else if (cmd == "wait") {
            ok = numbers(words, 1, n, error);
            if (ok && (n[0] < 0 || n[0] > 1e5)) {
                ok = false;
                error = "time must be from 0 to 100000 seconds";
            }
            if (ok) driver.wait(n[0]);
        } else if (cmd == "touch") {
            ok = numbers(words, 2, n, error);
            if (ok) driver.touch(static_cast<float>(n[0]), static_cast<float>(n[1]));
        } else if (cmd == "swipe") {
            ok = numbers(words, 4, n, error);
            if (ok)
                driver.swipe(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                             static_cast<float>(n[3]));
        } else if (cmd == "tap") {
            if (words.size() != 2) {
                ok = false;
                error = "'tap' takes one name";
            } else {
                ok = driver.tap(words[1], error);
            }
        } else if (cmd == "type") {
            // The text is the rest of the line as written, after one space.
            size_t at = line.find("type") + 4;
            std::string text = at < line.size() ? line.substr(at + 1) : std::string();
            // A script line cannot hold a line break, so a backslash followed by n stands for one.
            for (size_t i; (i = text.find("\\n")) != std::string::npos;) text.replace(i, 2, "\n");
            if (text.empty()) {
                ok = false;
                error = "'type' takes a text";
            } else {
                ok = driver.type(text, error);
            }
        } else if (cmd == "popup") {
            if (words.size() != 2) {
                ok = false;
                error = "'popup' takes one class name";
            } else {
                ok = driver.popup(words[1], error);
            }
        } else if (cmd == "ad") {
            ok = adCommand(words, driver, error);
        } else if (isBoardCommand(cmd)) {
            ok = boardCommand(words, driver, out, error);
        } else if (isLevelCommand(cmd)) {
            ok = levelCommand(words, driver, out, error);
        } else if (cmd == "back" || cmd == "background" || cmd == "foreground" || cmd == "dump" ||
                   cmd == "log" || cmd == "quit") {
            // These commands share one check for surplus words, so the branches after it need not
            // look at the arguments.
            if (words.size() != 1) {
                ok = false;
                error = "'" + cmd + "' takes no argument";
            } else if (cmd == "back") {
                driver.back();
            } else if (cmd == "background") {
                driver.background();
            } else if (cmd == "foreground") {
                driver.foreground();
            } else if (cmd == "dump") {
                out << driver.dump();
            } else if (cmd == "log") {
                out << driver.log();
            } else {
                // Leaves at once with the status so far, so failures before `quit` still count.
                return status;
            }
        } else {
            ok = false;
            error = "unknown command '" + cmd + "'";
        }
        if (!ok) {
            err << "line " << lineNumber << ": " << error << "\n";
            status = 1;
            if (options.stopOnError) return status;
        }
        // Asked after failed lines too. The remaining lines are not run once the game has ended,
        // and that alone does not change the status.
        if (driver.ended()) {
            out << "the game ended\n";
            return status;
        }
    }
    // A script that is empty or holds only comments, `seed` and `date` still starts the game once.
    if (!launched) driver.launch();
    return status;
}

} // namespace host
