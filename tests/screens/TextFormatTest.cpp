// Data texts filled without printf: placeholders by kind and order, the rest as written.
#include "screens/TextFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFormat, FillsPlaceholdersInOrderAndLeavesTheRest) {
    struct Case {
        std::string format;
        std::vector<TextFormat::Arg> args;
        std::string expected;
    };
    const Case cases[] = {
        {"%d-%d关", {1, 30}, "1-30关"},
        {"第%d天", {7}, "第7天"},
        {"%s x%d，%s x%d", {std::string("炸弹"), 2, std::string("锤子"), 3}, "炸弹 x2，锤子 x3"},
        {"100%% %d", {5}, "100% 5"},
        {"%ld and %i", {4, 5}, "4 and 5"},
        // A placeholder with no argument left, or of the other kind, stays as written.
        {"%d/%d", {40}, "40/%d"},
        {"%s", {3}, "%s"},
        {"%d %s", {std::string("x")}, "%d %s"},
        // Kinds printf would read from the stack are never filled.
        {"%n%x%p %f", {1, 2, 3, 4}, "%n%x%p %f"},
        {"%", {1}, "%"},
        {"trailing %", {}, "trailing %"},
        {"no placeholder", {1}, "no placeholder"},
        {"%-5d|%05d", {1, 2}, "%-5d|%05d"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::fill(c.format, c.args), c.expected) << c.format;
}

} // namespace
