// Placeholder filling of data texts (see the header).
#include "screens/TextFormat.h"

std::string TextFormat::fill(const std::string& format, std::initializer_list<Arg> args) {
    return fill(format, std::vector<Arg>(args));
}

std::string TextFormat::fill(const std::string& format, const std::vector<Arg>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // The conversion letter, after an optional "l" or "ll" length.
        size_t letter = i + 1;
        while (letter < format.size() && format[letter] == 'l' && letter < i + 3) ++letter;
        const char kind = letter < format.size() ? format[letter] : '\0';
        const bool wantsNumber = kind == 'd' || kind == 'i' || kind == 'u';
        const bool wantsText = kind == 's' && letter == i + 1;
        if ((wantsNumber || wantsText) && next < args.size()) {
            // Arguments go by position: one of the other type is used up, the placeholder kept.
            const Arg& arg = args[next++];
            if (arg.isNumber == wantsNumber)
                out += wantsNumber ? std::to_string(arg.number) : arg.text;
            else
                out += format.substr(i, letter - i + 1);
            i = letter;
            continue;
        }
        out += format[i]; // left as written
    }
    return out;
}
