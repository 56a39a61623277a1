#include "host/Script.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

namespace host {
namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> words;
    for (std::string w; ss >> w;) words.push_back(w);
    return words;
}

bool toNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Parses `count` numbers from words[1..]; fills `error` when they are not all there.
bool numbers(const std::vector<std::string>& words, size_t count, std::vector<double>& out,
             std::string& error) {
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
        if (!toNumber(words[3], code) || code != std::floor(code) || std::fabs(code) > 1e9) {
            error = "'" + words[3] + "' is not a whole number";
            return false;
        }
        return driver.adResult(words[2], static_cast<int>(code), error);
    }
    error = usage;
    return false;
}

} // namespace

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

int runScript(std::istream& in, ScriptDriver& driver, std::ostream& out, std::ostream& err,
              const ScriptOptions& options) {
    int status = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string& cmd = words[0];
        std::vector<double> n;
        std::string error;
        bool ok = true;
        if (cmd == "frames") {
            ok = numbers(words, 1, n, error);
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
        } else if (cmd == "back" || cmd == "background" || cmd == "foreground" || cmd == "dump" ||
                   cmd == "log" || cmd == "quit") {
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
    }
    return status;
}

} // namespace host
