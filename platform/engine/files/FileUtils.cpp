/*
 * Finds and reads files through the installed hooks, or by its own search where a hook is missing,
 * and turns XML property lists into value trees. Each look-up tests its own hook, so a partly
 * filled set of hooks mixes both sources. The search-path and resolution setters pass their list
 * to the hook and also store it here, where ownFullPath uses it. Property lists go from
 * getContents through plistRoot to the recursive parsers. The mutex covers the writable path
 * alone, so hooks and search lists must not change while another thread reads them.
 */
#include "platform/engine/files/FileUtils.h"

#include "platform/engine/base/Log.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() {
    const char* env = std::getenv("ENGINE_WRITABLE_PATH");
    if (env && *env) setWritablePath(env);
}

std::string FileUtils::getWritablePath() const {
    // Held through both the test and the creation, so two threads asking at once get the same
    // folder.
    std::lock_guard<std::mutex> lock(_writableMutex);
    if (_writablePath.empty()) {
        // No folder was given: a new private one in the system's temporary folder, made
        // with a name nobody can guess or plant beforehand. Made at the first ask only, so
        // a process that never writes leaves nothing behind.
        std::error_code ec;
        fs::path tmp = fs::temp_directory_path(ec);
        std::string pattern = ((ec ? fs::path("/tmp") : tmp) / "engine-writable-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // then holds the real path. On failure nothing is stored, so the next ask tries again.
        if (::mkdtemp(&pattern[0])) {
            _writablePath = pattern + "/";
        } else {
            log("FileUtils: cannot make a writable folder from %s", pattern.c_str());
            return "";
        }
        return _writablePath;
    }
    // The folder is made again on later asks in case it is gone. An error is ignored and the path
    // is returned regardless, so callers still have to check their own writes.
    std::error_code ec;
    fs::create_directories(_writablePath, ec);
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_writableMutex);
    _writablePath = path;
    // Callers can append a file name directly: "/data" is stored as "/data/". An empty path stays
    // empty, which makes the next getWritablePath create a temporary folder.
    if (!_writablePath.empty() && _writablePath.back() != '/') _writablePath += '/';
}

std::string FileUtils::ownFullPath(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    if (isAbsolutePath(name)) return fs::is_regular_file(name, ec) ? name : "";
    // An empty order would give the inner loop nothing to run, so a single entry stands in and
    // each search path is still tried once.
    static const std::vector<std::string> kNoResolution{""};
    const std::vector<std::string>& resolutions = _resolutions.empty() ? kNoResolution : _resolutions;
    for (const std::string& dir : _searchPaths) {
        for (const std::string& res : resolutions) {
            // The search path outranks the resolution: with paths a, b and resolutions hd, sd, the
            // order is a/hd, a/sd, b/hd, b/sd. An error on one candidate counts as no match, and
            // the search goes on.
            fs::path p = fs::path(dir) / res / name;
            if (fs::is_regular_file(p, ec)) return p.lexically_normal().string();
        }
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (_hooks.fullPathForFilename) return _hooks.fullPathForFilename(name);
    return ownFullPath(name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (_hooks.isFileExist) return _hooks.isFileExist(name);
    return !ownFullPath(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (_hooks.isDirectoryExist) return _hooks.isDirectoryExist(path);
    std::error_code ec;
    if (isAbsolutePath(path)) return fs::is_directory(path, ec);
    // Resolution folders are not tried here, unlike in the search for files.
    for (const std::string& dir : _searchPaths)
        if (fs::is_directory(fs::path(dir) / path, ec)) return true;
    return false;
}

long FileUtils::getFileSize(const std::string& name) const {
    if (_hooks.getFileSize) return _hooks.getFileSize(name);
    std::string full = ownFullPath(name);
    if (full.empty()) return -1;
    std::error_code ec;
    auto size = fs::file_size(full, ec);
    return ec ? -1 : static_cast<long>(size);
}

FileUtils::Status FileUtils::getContents(const std::string& name, std::string& out) const {
    out.clear();
    if (_hooks.readFile) return _hooks.readFile(name, out);
    std::string full = ownFullPath(name);
    if (full.empty()) return Status::NotExists;
    std::ifstream in(full, std::ios::binary);
    if (!in) return Status::OpenFailed;
    std::ostringstream ss;
    // For an empty file this sets the fail bit on ss, not on in, so the result is still OK with
    // empty content.
    ss << in.rdbuf();
    if (in.bad()) return Status::ReadFailed;
    out = ss.str();
    return Status::OK;
}

FileUtils::Status FileUtils::getContentsPrefix(const std::string& name, size_t maxBytes, std::string& out) const {
    out.clear();
    if (_hooks.readFilePrefix) return _hooks.readFilePrefix(name, maxBytes, out);
    if (_hooks.readFile) {
        // A file service that reads only whole files: the rest is dropped.
        Status status = _hooks.readFile(name, out);
        // Cut only when too long, since resize would pad a shorter file with zero bytes.
        if (out.size() > maxBytes) out.resize(maxBytes);
        return status;
    }
    std::string full = ownFullPath(name);
    if (full.empty()) return Status::NotExists;
    std::ifstream in(full, std::ios::binary);
    if (!in) return Status::OpenFailed;
    // The buffer gets its full size first because read writes straight into it, and is then cut to
    // what arrived. With maxBytes 64 and a 10-byte file, read sets the end and fail bits but not
    // bad, gcount is 10, and the answer is OK with 10 bytes.
    out.resize(maxBytes);
    in.read(&out[0], static_cast<std::streamsize>(maxBytes));
    if (in.bad()) return Status::ReadFailed;
    out.resize(static_cast<size_t>(in.gcount()));
    return Status::OK;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string out;
    // The status is dropped, so a missing file and an empty one look alike; use getContents to
    // tell them apart.
    getContents(name, out);
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string out;
    getContents(name, out);
    return std::vector<uint8_t>(out.begin(), out.end());
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // The list is stored here even when the hook takes it, because look-ups whose own hook is
    // empty still search this copy.
    if (_hooks.setSearchPaths) _hooks.setSearchPaths(paths);
    _searchPaths = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (_hooks.addSearchPath) _hooks.addSearchPath(path, front);
    // Paths are tried from the start of the list, so a front entry overrides files of the same
    // name in later paths.
    if (front)
        _searchPaths.insert(_searchPaths.begin(), path);
    else
        _searchPaths.push_back(path);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    return _hooks.getSearchPaths ? _hooks.getSearchPaths() : _searchPaths;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    if (_hooks.setSearchResolutionsOrder) _hooks.setSearchResolutionsOrder(order);
    _resolutions = order;
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const {
    return _hooks.getSearchResolutionsOrder ? _hooks.getSearchResolutionsOrder() : _resolutions;
}

void FileUtils::addZpkFile(const std::string& name) {
    if (_hooks.addZpkFile) _hooks.addZpkFile(name);
}

std::vector<std::string> FileUtils::getZpkPaths() const {
    return _hooks.getZpkPaths ? _hooks.getZpkPaths() : std::vector<std::string>();
}

void FileUtils::setZpkPaths(const std::vector<std::string>& paths) {
    if (_hooks.setZpkPaths) _hooks.setZpkPaths(paths);
}

// --- Property lists -------------------------------------------------------------------

namespace {

// Declared ahead because dictionaries and values parse each other recursively.
Value parsePlistValue(const tinyxml2::XMLElement* e);

// Children alternate <key> and a value. A key followed by another key (or by nothing)
// holds null, and the following key still counts.
ValueMap parseDict(const tinyxml2::XMLElement* dict) {
    ValueMap map;
    const tinyxml2::XMLElement* e = dict->FirstChildElement();
    while (e) {
        // An element found where a key is expected is skipped, so one stray value does not shift
        // the pairs after it.
        if (std::string(e->Name()) != "key") {
            e = e->NextSiblingElement();
            continue;
        }
        std::string key = e->GetText() ? e->GetText() : "";
        const tinyxml2::XMLElement* v = e->NextSiblingElement();
        if (!v || std::string(v->Name()) == "key") {
            map[key] = Value();
            // Continuing from v makes it the next key, or ends the loop when it is null: key a,
            // key b, integer 3 gives a null and b 3.
            e = v;
            continue;
        }
        // A repeated key keeps its last value.
        map[key] = parsePlistValue(v);
        e = v->NextSiblingElement();
    }
    return map;
}

Value parsePlistValue(const tinyxml2::XMLElement* e) {
    std::string name = e->Name();
    // GetText gives null for an element without text, such as an empty string tag, hence the
    // fallbacks below.
    const char* text = e->GetText();
    if (name == "dict") return Value(parseDict(e));
    if (name == "array") {
        ValueVector vec;
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            vec.push_back(parsePlistValue(c));
        return Value(std::move(vec));
    }
    // Dates and data stay as the text in the file; nothing is decoded.
    if (name == "string" || name == "date" || name == "data") return Value(std::string(text ? text : ""));
    if (name == "integer") return Value(Value(std::string(text ? text : "0")).asInt());
    if (name == "real") return Value(std::strtod(text ? text : "0", nullptr));
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    // An unknown tag becomes a null value, so inside an array it still takes its place and later
    // indexes hold.
    return Value();
}

// The returned element belongs to doc, so the caller must keep doc alive while using it. A root
// without the plist wrapper is accepted as it is.
const tinyxml2::XMLElement* plistRoot(tinyxml2::XMLDocument& doc, const char* data, size_t size) {
    if (!data || size == 0 || doc.Parse(data, size) != tinyxml2::XML_SUCCESS) return nullptr;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root && std::string(root->Name()) == "plist") root = root->FirstChildElement();
    return root;
}

} // namespace

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = plistRoot(doc, data, size);
    // Bad XML, empty input and a root of another kind all give an empty map, the same as an empty
    // dictionary.
    if (!root || std::string(root->Name()) != "dict") return ValueMap();
    return parseDict(root);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::string content;
    if (getContents(name, content) != Status::OK) return ValueMap();
    return getValueMapFromData(content.data(), content.size());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::string content;
    if (getContents(name, content) != Status::OK) return ValueVector();
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = plistRoot(doc, content.data(), content.size());
    // Checked before the conversion below, so asValueVector is only asked of a value built from an
    // array.
    if (!root || std::string(root->Name()) != "array") return ValueVector();
    return parsePlistValue(root).asValueVector();
}

} // namespace engine
