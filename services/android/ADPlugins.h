// kelvo::ad::ADPlugins: the ad plugins handed to the Java side on every start of the ad
// service: the package "res/plugins.zpk" is mounted, "plugins/list.txt" names the files (one
// a line, CR or LF ending each line), and each file "plugins/<name>" goes to the Java side's
// ADManagerNative.copyAndInstall(name, bytes), which decides where it lands.
//
//   kelvo::ad::ADPlugins::install();                       // the ad manager's init does it
//   kelvo::ad::ADPlugins::splitList("a.jar\r\nb.jar\r\n");  // {"a.jar", "b.jar"}
#pragma once

#include <string>
#include <vector>

namespace kelvo {
namespace ad {

class ADPlugins {
public:
    static void install();
    // The names of a list file: a CR or LF ends a line; empty lines are skipped; a line keeps
    // at most its first 127 characters; text after the last line end is not taken.
    static std::vector<std::string> splitList(const std::string& bytes);
};

} // namespace ad
} // namespace kelvo
