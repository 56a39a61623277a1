// The zpk commands on the package library.
#include "tools/zpk/Commands.h"

#include "core/zp/IPackage.h"
#include "tools/zpk/OutputFolder.h"
#include "tools/zpk/SourceTree.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace zpk {

namespace {

// Carries out the zpk subcommands by checking arguments, opening or creating a package and walking
// or changing its members. Creating walks the source folder first, adds what was found, closes the
// package, and reopens it for compacting only when a compressed copy was replaced. Extracting and
// verifying share one path: the live entries are iterated, each member is read whole into memory,
// and the result is written out or counted. Failures on single members are printed and remembered
// in the exit status while the loop goes on; a package that does not open ends the command at
// once.
const unsigned int DEFAULT_CHUNK_SIZE = 0x10000;

// The attribute has the compiler check the arguments against the format. The constant result 1
// lets callers print and set the exit status in one expression.
int fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
int fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    fputs("zpk: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
    return 1;
}

int usage(const char* text) {
    fprintf(stderr, "usage: zpk %s\n", text);
    return 2;
}

// Prints the failure itself, so callers that get null only have to return 1.
std::shared_ptr<zp::IPackage> openPackage(const std::string& path, bool writable) {
    std::string error;
    auto pkg = zp::open(path.c_str(), writable ? 0 : zp::OPEN_READONLY, &error);
    if (!pkg) fail("%s: cannot open as a package%s: %s", path.c_str(), writable ? " for writing" : "", error.c_str());
    return pkg;
}

// Adds a file compressed, and stores it plain when compressing did not make it smaller.
// Answers false on failure; replaced is set when a compressed copy was replaced.
bool addMember(zp::IPackage& pkg, const std::string& name, const std::string& path, zp::u32 size,
               bool& replaced) {
    zp::u32 packSize = 0, flag = 0;
    if (!pkg.addFile(name.c_str(), path.c_str(), size, zp::FILE_COMPRESS, &packSize, &flag, 0)) return false;
    replaced = false;
    // A tie counts as no gain: with size 100, a packSize of 100 is stored again plain, while 99
    // stays compressed. The second add uses the same name and so takes the place of the first.
    if ((flag & zp::FILE_COMPRESS) != 0 && packSize >= size) {
        if (!pkg.addFile(name.c_str(), path.c_str(), size, 0, nullptr, nullptr, 0)) return false;
        replaced = true;
    }
    return true;
}

// The member whole; false with the reason when it does not open or does not read back.
bool readMember(zp::IPackage& pkg, const char* name, std::string& data, std::string& error) {
    zp::IReadFile* file = pkg.openFile(name);
    if (file == nullptr) {
        error = zp::memberError(pkg, name);
        return false;
    }
    // The buffer gets its full size before the read, since read writes straight into it. An empty
    // member skips the read and succeeds, as 0 bytes equal the expected 0.
    data.assign(file->size(), '\0');
    const zp::u32 n = data.empty() ? 0 : file->read(reinterpret_cast<unsigned char*>(&data[0]), file->size());
    // Closed before the count is judged, so a short read releases the file too.
    pkg.closeFile(file);
    if (n != data.size()) error = "its data does not decode";
    return n == data.size();
}

// Calls visit(name, originSize, packSize, flag) for every live member, in entry order.
template <typename Visit>
void forEachMember(zp::IPackage& pkg, Visit visit) {
    // One byte more than the longest name, for the terminating zero. The buffer is reused per
    // entry, which is why visit gets a string of its own.
    char name[zp::MAX_FILENAME_LEN + 1];
    for (zp::u32 i = 0; i < pkg.getFileCount(); ++i) {
        zp::u32 originSize = 0, packSize = 0, flag = 0;
        // Entries without readable information are passed over silently, just like deleted ones,
        // so visitors see neither.
        if (!pkg.getFileInfo(i, name, sizeof(name), &originSize, &packSize, &flag) ||
            (flag & zp::FILE_DELETE) != 0) {
            continue;
        }
        visit(std::string(name), originSize, packSize, flag);
    }
}

bool fileSize(const std::string& path, zp::u32& size) {
    std::error_code error;
    const uintmax_t n = fs::file_size(path, error);
    // Package sizes are 32 bits wide: 4294967295 bytes still pass, 4294967296 do not. On failure
    // size keeps its old value.
    if (error || n > std::numeric_limits<zp::u32>::max()) return false;
    size = static_cast<zp::u32>(n);
    return true;
}

} // namespace

int createCommand(const Args& argsIn) {
    Args args = argsIn;
    unsigned long chunkSize = DEFAULT_CHUNK_SIZE;
    if (args.size() >= 2 && (args[0] == "-c" || args[0] == "--chunk-size")) {
        char* end = nullptr;
        chunkSize = strtoul(args[1].c_str(), &end, 10);
        // The end pointer must sit on the terminating zero, so "64k" is refused instead of being
        // read as 64. The upper bound is 1073741824.
        if (*end != 0 || chunkSize < zp::MIN_CHUNK_SIZE || chunkSize > (1ul << 30)) {
            return fail("chunk size must be a number from %u to %lu", zp::MIN_CHUNK_SIZE, 1ul << 30);
        }
        // Dropping the option and its value leaves OUT and DIR at positions 0 and 1, with or
        // without the option.
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return usage("create [-c CHUNK_SIZE] OUT.zpk DIR");
    const std::string& out = args[0];
    const std::string& dir = args[1];
    std::error_code error;
    if (!fs::is_directory(dir, error)) return fail("%s: not a folder", dir.c_str());

    // Every file that cannot be packed is named; the others are packed, and the exit
    // status tells that something was left out.
    const SourceTree tree(dir);
    int status = 0;
    // The text goes through "%s" because file names may hold percent signs, which must not be
    // taken as format directives.
    for (const std::string& problem : tree.problems()) status = fail("%s", problem.c_str());

    auto pkg = zp::create(out.c_str(), static_cast<unsigned int>(chunkSize), 0);
    if (!pkg) return fail("%s: cannot create", out.c_str());
    bool holes = false;
    for (const SourceFile& file : tree.files()) {
        // Matters when an output file from an earlier run already lay inside DIR during the walk.
        // The comparison is by file identity, so differently spelled paths still match.
        if (fs::equivalent(file.path, out, error)) continue; // the package itself
        zp::u32 size = 0;
        bool replaced = false;
        if (!fileSize(file.path, size)) {
            status = fail("%s: cannot read, or 4 GiB or more, not packed", printable(file.path).c_str());
        } else if (!addMember(*pkg, file.member, file.path, size, replaced)) {
            status = fail("%s: cannot add to %s, not packed", printable(file.path).c_str(), out.c_str());
        }
        holes = holes || replaced;
    }
    // This has to come before the reopening below, which reads the tables from disk.
    pkg.reset(); // closing writes the tables
    if (holes) {
        pkg = openPackage(out, true);
        if (!pkg || !pkg->defrag(nullptr, nullptr)) return fail("%s: cannot compact", out.c_str());
    }
    return status;
}

int listCommand(const Args& args) {
    if (args.size() != 1) return usage("list PKG");
    auto pkg = openPackage(args[0], false);
    if (!pkg) return 1;
    forEachMember(*pkg, [](const std::string& name, zp::u32 originSize, zp::u32 packSize, zp::u32 flag) {
        printf("%10u %10u %c %s\n", originSize, packSize, (flag & zp::FILE_COMPRESS) != 0 ? 'z' : '-',
               name.c_str());
    });
    return 0;
}

int extractCommand(const Args& args) {
    if (args.size() != 2) return usage("extract PKG DIR");
    auto pkg = openPackage(args[0], false);
    if (!pkg) return 1;
    OutputFolder folder(args[1]);
    if (!folder.ok()) return fail("%s: cannot create or open the folder", args[1].c_str());
    int status = 0;
    // A failed member sets status to 1 and the loop continues, so one damaged entry does not keep
    // the others from being extracted.
    forEachMember(*pkg, [&](const std::string& name, zp::u32, zp::u32, zp::u32) {
        std::string data, error;
        if (!readMember(*pkg, name.c_str(), data, error)) {
            status = fail("%s: member does not read back: %s", name.c_str(), error.c_str());
        } else if (!folder.writeFile(name, data, error)) {
            status = fail("%s: not extracted: %s", name.c_str(), error.c_str());
        }
    });
    return status;
}

int addCommand(const Args& args) {
    if (args.size() != 3) return usage("add PKG NAME FILE");
    // The name and the file are checked before the package is opened for writing, so a bad
    // argument leaves the package untouched.
    const std::string reason = memberNameProblem(args[1]);
    if (!reason.empty()) return fail("%s: not a member name: %s", printable(args[1]).c_str(), reason.c_str());
    zp::u32 size = 0;
    if (!fileSize(args[2], size)) return fail("%s: cannot read, or 4 GiB or more", args[2].c_str());
    auto pkg = openPackage(args[0], true);
    if (!pkg) return 1;
    bool replaced = false;
    if (!addMember(*pkg, args[1], args[2], size, replaced)) return fail("%s: cannot add", args[2].c_str());
    return 0;
}

int rmCommand(const Args& args) {
    if (args.size() != 2) return usage("rm PKG NAME");
    auto pkg = openPackage(args[0], true);
    if (!pkg) return 1;
    if (!pkg->removeFile(args[1].c_str())) return fail("%s: no member %s", args[0].c_str(), args[1].c_str());
    return 0;
}

int defragCommand(const Args& args) {
    if (args.size() != 1) return usage("defrag PKG");
    auto pkg = openPackage(args[0], true);
    if (!pkg) return 1;
    if (!pkg->defrag(nullptr, nullptr)) return fail("%s: cannot defragment", args[0].c_str());
    return 0;
}

int verifyCommand(const Args& args) {
    if (args.size() != 1) return usage("verify PKG");
    auto pkg = openPackage(args[0], false);
    if (!pkg) return 1;
    int bad = 0, good = 0;
    // Verifying is a full read of the member, with the data thrown away afterwards. The failure
    // lines go to standard error and the totals to standard output.
    forEachMember(*pkg, [&](const std::string& name, zp::u32, zp::u32, zp::u32) {
        std::string data, error;
        if (readMember(*pkg, name.c_str(), data, error)) {
            ++good;
        } else {
            ++bad;
            fail("%s: member does not read back: %s", name.c_str(), error.c_str());
        }
    });
    printf("%d members ok, %d bad\n", good, bad);
    return bad == 0 ? 0 : 1;
}

} // namespace zpk
