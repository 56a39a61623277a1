// Stored settings: the in-memory table, its XML file and the atomic write; see UserDefault.h.
#include "platform/engine/files/UserDefault.h"

#include "platform/engine/base/Base64.h"
#include "platform/engine/files/FileUtils.h"

#include <tinyxml2.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

const char kFileName[] = "UserDefault.xml";
const char kTempSuffix[] = ".tmp";
const char kRootName[] = "userDefaultRoot";
const char kItemName[] = "item";

// Function-local static, so the hook is constructed on first use and the setter and
// writeFileAtomically reach the same object through the returned reference. It starts empty and is
// tested before it is called.
std::function<void()>& beforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

// Picks the attribute form in writeText. Tab, newline and the bytes of UTF-8 text such as 0xC3
// 0xA9 fall outside the range and send the text to base64. The cast makes the comparison
// independent of whether char is signed. Empty text counts as plain.
bool isPlainText(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

// The stored text read as a number when all of it is one, else the fallback.
template <typename Number>
Number numberOr(const std::optional<std::string>& text, Number fallback) {
    if (!text) return fallback;
    Number value{};
    const char* end = text->data() + text->size();
    // from_chars ignores the locale and skips no leading space. Requiring ptr == end rejects
    // trailing characters: for an int, "12" gives 12, while "12a" and "1.5" stop early and give
    // the fallback. A number too large for the type reports an error and also gives the fallback.
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    return ec == std::errc() && ptr == end ? value : fallback;
}

template <typename Number>
std::string writeNumber(Number value) {
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // 64 leaves ample room. to_chars writes no terminating NUL, which is why the string is built
    // from the range up to ptr.
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

// Reads one attribute pair: the plain form, else the base64 form.
bool readText(const tinyxml2::XMLElement* item, const char* plainName, const char* base64Name,
              std::string& out) {
    // Attribute() answers null for an absent attribute but an empty string for a present, empty
    // one, so an empty key or value still counts as read. When both forms are present, the plain
    // one wins.
    if (const char* plain = item->Attribute(plainName)) {
        out = plain;
        return true;
    }
    // With neither form present, or with base64 that does not decode, the answer is false and
    // load() skips the item.
    const char* encoded = item->Attribute(base64Name);
    return encoded && base64Decode(encoded, out);
}

void writeText(tinyxml2::XMLElement* item, const char* plainName, const char* base64Name,
               const std::string& text) {
    // c_str() would cut the text at a NUL, but a NUL is not plain and so takes the base64 branch.
    // SetAttribute copies its text, so the encoded temporary may die at the end of the statement.
    if (isPlainText(text))
        item->SetAttribute(plainName, text.c_str());
    else
        item->SetAttribute(base64Name, base64Encode(text).c_str());
}

// The error number comes in as an argument because later library calls may overwrite errno before
// the message is printed.
void logError(const std::string& what, const std::string& path, int err) {
    std::fprintf(stderr, "engine: UserDefault: %s %s: %s\n", what.c_str(), path.c_str(), std::strerror(err));
}

// write() may take fewer bytes than offered. If 60 of 100 go out first, the next round offers the
// remaining 40 from offset 60.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal arrived before any byte was written; the same range is offered again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Syncs the folder so that the rename itself survives a power loss. Best effort: some file
// systems refuse to sync a folder, and the file is already whole either way.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `bytes` to `path` through `path`.tmp: write, fsync, rename. The old file stays
// untouched until the rename, which replaces it in one step.
bool writeFileAtomically(const std::string& folder, const std::string& path, const std::string& bytes) {
    // The temporary file sits beside the target because rename() cannot cross file systems.
    const std::string temp = path + kTempSuffix;
    // O_TRUNC discards what an interrupted flush may have left. Mode 0600 gives access to the
    // owning user alone.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        logError("cannot create", temp, errno);
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (!ok) logError("cannot write", temp, errno);
    // The data must reach the disk before the rename does. Otherwise a power loss could leave the
    // new name pointing at an empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        logError("cannot sync", temp, errno);
        ok = false;
    }
    // Runs after a failed write or sync as well, so the descriptor is not leaked; its own error is
    // reported only when nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        logError("cannot close", temp, errno);
        ok = false;
    }
    if (ok) {
        if (beforeRenameHook()) beforeRenameHook()();
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            logError("cannot rename", temp, errno);
            ok = false;
        }
    }
    // The target has not been replaced on any path that gets here, so dropping the temporary file
    // is the whole cleanup.
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    // The language runs this initializer once, even when several threads arrive together, and no
    // other thread can see the instance until load() has returned, so no lock is taken. The object
    // is not deleted and stays usable during program exit.
    static UserDefault* instance = [] {
        auto* ud = new UserDefault();
        ud->load();
        return ud;
    }();
    return instance;
}

void UserDefault::reloadForTesting() {
    UserDefault* ud = getInstance();
    // load() does not lock by itself: std::mutex is not recursive, so a second lock on the same
    // thread would be an error.
    std::lock_guard<std::mutex> lock(ud->_mutex);
    ud->load();
}

void UserDefault::setBeforeRenameHookForTesting(std::function<void()> hook) {
    beforeRenameHook() = std::move(hook);
}

// Reads the file into memory. A missing file is a fresh install; a damaged one is logged and
// read as empty (the next flush replaces it). Callers hold the mutex or own the instance.
void UserDefault::load() {
    // Cleared before any early return, so each exit below leaves an empty table and the getters
    // answer their defaults.
    _values.clear();
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) return; // no folder to keep settings in: they live in memory only
    const std::string path = folder + kFileName;
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLError rc = doc.LoadFile(path.c_str());
    if (rc == tinyxml2::XML_ERROR_FILE_NOT_FOUND) return;
    // A failed parse and a document without a root element both end up as null and share the
    // "damaged" path below.
    const tinyxml2::XMLElement* root = rc == tinyxml2::XML_SUCCESS ? doc.RootElement() : nullptr;
    if (!root || std::strcmp(root->Name(), kRootName) != 0) {
        std::fprintf(stderr, "engine: UserDefault: %s is damaged, starting empty\n", path.c_str());
        return;
    }
    for (const tinyxml2::XMLElement* item = root->FirstChildElement(kItemName); item;
         item = item->NextSiblingElement(kItemName)) {
        std::string key, value;
        // The two forms are chosen separately, so a plain key may go with a base64 value. An
        // unreadable item is skipped without giving up the rest, and for a repeated key the last
        // item wins.
        if (readText(item, "key", "keyBase64", key) && readText(item, "value", "base64", value))
            _values[key] = std::move(value);
    }
}

// Answers a copy, made under the lock. A reference into the table could be changed or erased by
// another thread once the lock is gone.
std::optional<std::string> UserDefault::lookUp(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void UserDefault::store(const std::string& key, std::string text) {
    std::lock_guard<std::mutex> lock(_mutex);
    _values[key] = std::move(text);
}

bool UserDefault::getBoolForKey(const std::string& key) {
    return getBoolForKey(key, false);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::optional<std::string> text = lookUp(key);
    // An empty optional equals no string, so an absent key fails both comparisons and reaches the
    // default, as does stored text such as "1".
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key) {
    return getIntegerForKey(key, 0);
}
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    // The default's type selects how the text is parsed: here int, so a value stored as "2.5"
    // answers the default and is not cut to 2.
    return numberOr(lookUp(key), defaultValue);
}

float UserDefault::getFloatForKey(const std::string& key) {
    return getFloatForKey(key, 0.0f);
}
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    return numberOr(lookUp(key), defaultValue);
}

double UserDefault::getDoubleForKey(const std::string& key) {
    return getDoubleForKey(key, 0.0);
}
double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    return numberOr(lookUp(key), defaultValue);
}

std::string UserDefault::getStringForKey(const std::string& key) {
    return getStringForKey(key, "");
}
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return lookUp(key).value_or(defaultValue);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    store(key, value ? "true" : "false");
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, writeNumber(value));
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    store(key, writeNumber(value));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, writeNumber(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, value);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    _values.erase(key);
}

bool UserDefault::flush() {
    // Held through the disk write as well, so getters and setters on other threads wait for it,
    // and two flushes cannot write the same temporary file at once.
    std::lock_guard<std::mutex> lock(_mutex);
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"utf-8\""));
    tinyxml2::XMLElement* root = doc.NewElement(kRootName);
    doc.InsertEndChild(root);
    // std::map iterates in key order, so the same settings give the same document whatever order
    // they were set in.
    for (const auto& [key, value] : _values) {
        tinyxml2::XMLElement* item = doc.NewElement(kItemName);
        writeText(item, "key", "keyBase64", key);
        writeText(item, "value", "base64", value);
        root->InsertEndChild(item);
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) {
        std::fprintf(stderr, "engine: UserDefault: no writable folder, nothing stored\n");
        return false;
    }
    // CStrSize() counts the terminating NUL; the subtraction keeps it out of the file.
    return writeFileAtomically(folder, folder + kFileName,
                               std::string(printer.CStr(), printer.CStrSize() - 1));
}

} // namespace engine
