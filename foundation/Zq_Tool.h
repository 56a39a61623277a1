// Zq_Tool: the game's small clock, date-text and number-text toolbox, and the one place
// that seeds the process's random numbers: the first sharedTool() calls srand48 with the
// current time in seconds, and every user of lrand48 draws from that seed.
//
// Dates are read from engine::Clock, so tests that simulate time get simulated dates.
#pragma once

#include <string>

class Zq_Tool {
public:
    static Zq_Tool* sharedTool();

    // Milliseconds since the epoch.
    long long millisecondNow() const;
    // UTC date of ms as "YYYYMMDD".
    std::string millisecondToData(long long ms) const;
    // UTC date, then the UTC hour plus 8 (not wrapped: 08 to 31) and the minutes.
    std::string millisecondToDataMinute(long long ms) const;
    // Today's local date, "YYYYMMDD".
    std::string getDate() const;
    // Today's local date, hour and minute, "YYYYMMDDhhmm".
    std::string getDateMinute() const;

    std::string intToString(int value) const;
    std::string longToString(long value) const;
    int stringToInt(const std::string& text) const;
    long stringToLong(const std::string& text) const;

    // Number of UTF-8 characters, each sized by its lead byte. A character cut short by the
    // end of the text counts once and ends the count.
    int getUtf8Length(const char* text) const;
    // Characters [start, end) of the text, counted as getUtf8Length counts them.
    std::string subUtfString(const char* text, unsigned start, unsigned end) const;

private:
    Zq_Tool();
};
