// The settings store over Boost's XML property trees.
#include "core/Preferences.h"

#include "core/FileUtils.h"

#include <boost/property_tree/xml_parser.hpp>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace kelvo {

namespace pt = boost::property_tree;

Preferences* Preferences::getInstance() {
    static std::once_flag once;
    static Preferences* instance = nullptr;
    std::call_once(once, [] {
        instance = new Preferences(FileUtils::getInstance()->getWritablePath() + "KelvoPrefs.xml");
        instance->init();
    });
    return instance;
}

namespace {

std::function<void(Preferences::FlushStep)>& flushObserver() {
    static std::function<void(Preferences::FlushStep)> observer;
    return observer;
}

void reached(Preferences::FlushStep step) {
    if (flushObserver()) flushObserver()(step);
}

// Syncs the folder holding path, so that a rename into it reaches the disk. Best effort:
// some file systems refuse to sync a folder, and the file itself is whole either way.
bool syncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

Preferences::Preferences(std::string path) : _path(std::move(path)) {}

void Preferences::setFlushObserverForTesting(std::function<void(FlushStep)> observer) {
    flushObserver() = std::move(observer);
}

void Preferences::init() {
    try {
        pt::read_xml(_path, _tree);
    } catch (const std::exception&) {
        FileUtils::getInstance()->removeFile(_path);
        _tree.clear();
    }
}

std::string Preferences::getPathKey(const std::string& key) const {
    return "root." + key;
}

template <typename T>
T Preferences::getValue(const std::string& key, const T& defaultValue) const {
    try {
        return _tree.get<T>(pt::ptree::path_type(getPathKey(key), '.'), defaultValue);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

template <typename T>
bool Preferences::setValue(const std::string& key, const T& value) {
    try {
        _tree.put<T>(pt::ptree::path_type(getPathKey(key), '.'), value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The whole text goes to a temporary file beside the store, reaches the disk, and only
// then replaces the store by a rename, which the folder's sync makes durable: a flush cut
// off at any point leaves either the old file or the new one, never a part of one.
void Preferences::flush() {
    std::ostringstream text;
    try {
        pt::write_xml(text, _tree, pt::xml_writer_make_settings<std::string>(' ', 0, "utf-8"));
    } catch (const std::exception&) {
        return;
    }
    const std::string content = text.str();
    const std::string temporary = _path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    bool written = true;
    for (size_t done = 0; written && done < content.size();) {
        ssize_t count = ::write(fd, content.data() + done, content.size() - done);
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        if (written) done += static_cast<size_t>(count);
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written) {
        std::remove(temporary.c_str());
        return;
    }
    reached(FlushStep::TemporaryFileSynced);
    if (std::rename(temporary.c_str(), _path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return;
    }
    reached(FlushStep::Renamed);
    if (syncFolderOf(_path)) reached(FlushStep::FolderSynced);
}

template int Preferences::getValue<int>(const std::string&, const int&) const;
template long long Preferences::getValue<long long>(const std::string&, const long long&) const;
template bool Preferences::getValue<bool>(const std::string&, const bool&) const;
template std::string Preferences::getValue<std::string>(const std::string&, const std::string&) const;
template bool Preferences::setValue<int>(const std::string&, const int&);
template bool Preferences::setValue<long long>(const std::string&, const long long&);
template bool Preferences::setValue<bool>(const std::string&, const bool&);
template bool Preferences::setValue<std::string>(const std::string&, const std::string&);

} // namespace kelvo
