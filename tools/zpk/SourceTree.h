// The files "zpk create" packs: every regular file below a folder, under its path relative
// to the folder ("/" separated). What cannot become a member is left out, each with a line
// naming the file: symbolic links (to files or folders: a link's target may lie outside the
// tree), other files that are not regular, names that are not safe member names (a "."
// or ".." part, once "\\" counts as a separator), names with a line break or too long, and
// a name that equals an earlier one once case and separators are folded (one member
// would hide the other).
#pragma once

#include <string>
#include <vector>

namespace zpk {

struct SourceFile {
    std::string member; // the member name
    std::string path;   // the file to read
};

class SourceTree {
public:
    // Walks the folder; files() in member-name order, problems() in the order met.
    explicit SourceTree(const std::string& folder);

    const std::vector<SourceFile>& files() const { return _files; }
    const std::vector<std::string>& problems() const { return _problems; }

private:
    std::vector<SourceFile> _files;
    std::vector<std::string> _problems;
};

// Why a name cannot be a member ("" when it can): a line break, more than 1023 characters,
// or not a safe name (see unsafeNameReason).
std::string memberNameProblem(const std::string& member);

// The path with control characters written as escapes, for messages.
std::string printable(const std::string& path);

} // namespace zpk
