// TextFormat: fills the placeholders of a text that comes from data (a layout's label, a
// localized string) without handing that text to printf. "%d" (also "%i", "%u", "%ld")
// takes the next number and "%s" the next text, in order; "%%" is a per cent sign. A
// placeholder of any other kind, or one with no argument left, stays as written; so does a
// placeholder whose argument (taken by position) is of the other type.
//
//   TextFormat::fill(label->getString(), {12, 41})           // "%d-%d" -> "12-41"
//   TextFormat::fill("%s x%d", {std::string("bomb"), 2})      // "bomb x2"
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class TextFormat {
public:
    struct Arg {
        Arg(int n) : isNumber(true), number(n) {}
        Arg(long long n) : isNumber(true), number(n) {}
        Arg(const std::string& s) : isNumber(false), text(s) {}
        Arg(const char* s) : isNumber(false), text(s ? s : "") {}
        bool isNumber;
        long long number = 0;
        std::string text;
    };

    static std::string fill(const std::string& format, std::initializer_list<Arg> args);
    static std::string fill(const std::string& format, const std::vector<Arg>& args);
};
