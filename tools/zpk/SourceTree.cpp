// Walking the folder that "zpk create" packs.
#include "tools/zpk/SourceTree.h"

#include "core/zp/PackageFormat.h"
#include "tools/zpk/OutputFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace zpk {

// Collects the regular files below a folder as candidate members and turns whatever cannot be
// packed into a message. The walk filters by file type and name, then the candidates are sorted,
// and a last pass drops those whose name hash is already taken. Names pass through the escaping
// function before they enter a message, so a line break in a file name cannot split it.
std::string printable(const std::string& path) {
    std::string out;
    // Unsigned, so bytes from 0x80 up, as in UTF-8 names, do not compare as negative and are
    // copied unchanged. Byte 0x1b becomes the four characters \x1b.
    for (unsigned char c : path) {
        if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char escape[8];
            snprintf(escape, sizeof(escape), "\\x%02x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string memberNameProblem(const std::string& member) {
    if (member.find('\n') != std::string::npos) return "the name holds a line break";
    if (member.size() > zp::MAX_FILENAME_LEN) return "the name is longer than 1023 characters";
    const std::string unsafe = unsafeNameReason(member);
    return unsafe.empty() ? "" : "not a safe member name (" + unsafe + ")";
}

SourceTree::SourceTree(const std::string& folder) {
    auto leftOut = [this](const fs::path& path, const std::string& why) {
        _problems.push_back(printable(path.string()) + ": " + why + ", not packed");
    };
    std::vector<SourceFile> found;
    std::error_code error;
    // Folder links are not followed (the default), and are reported like file links.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error) {
            leftOut(it->path(), error.message());
            // Cleared because the loop stops on a set error; one entry without a status must not
            // end the walk.
            error.clear();
            continue;
        }
        // The status describes the entry itself, not a link's target, so a link to a folder ends
        // up here and not in the folder case.
        if (fs::is_symlink(status)) {
            leftOut(it->path(), "a symbolic link");
        } else if (fs::is_directory(status)) {
            continue;
        } else if (!fs::is_regular_file(status)) {
            leftOut(it->path(), "not a regular file");
        } else {
            // Lexically: the name of what lies in the tree, never of where a link points.
            const std::string member = it->path().lexically_relative(folder).generic_string();
            const std::string problem = memberNameProblem(member);
            if (!problem.empty())
                leftOut(it->path(), problem);
            else
                found.push_back({member, it->path().string()});
        }
    }
    // Still set only when opening the folder or advancing failed. Files found up to then are kept.
    if (error) _problems.push_back(printable(folder) + ": " + error.message() + ", not all of it packed");

    // Directory order is unspecified; sorting makes the winner of a name clash predictable.
    // "A.txt" sorts before "a.txt" and is the one kept.
    std::sort(found.begin(), found.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.member < b.member; });
    std::map<zp::u64, std::string> byHash; // member name hash -> the file that took it
    for (SourceFile& file : found) {
        // When the hash is present, emplace leaves the old entry alone and returns it, which gives
        // the message the path of the earlier file.
        auto taken = byHash.emplace(zp::stringHash(file.member.c_str()), file.path);
        if (!taken.second) {
            leftOut(file.path, "same member name as " + printable(taken.first->second) +
                                   " (names differ only in case or in \\ and /)");
            continue;
        }
        // Moving is fine here as the map holds its own copy of the path.
        _files.push_back(std::move(file));
    }
}

} // namespace zpk
