// kelvo::Preferences: the SDK's own persistent settings (apart from the engine's stored
// settings that the game uses), one XML file "KelvoPrefs.xml" in the SDK's writable folder,
// held whole in memory as a property tree. Typed reads and writes work on the tree; flush
// writes the file.
//
//   auto* prefs = kelvo::Preferences::getInstance();
//   if (!prefs->getValue<bool>("UserAgreementAccept", false)) ...
//   prefs->setValue<std::string>("MMChnl", reply);
//   prefs->flush();
//
// Keys are paths below the element "root"; a "." nests ("a.b" is element b inside a). A
// file that cannot be read at start is removed and the store starts empty. flush writes a
// temporary file beside the store, syncs it, renames it over the store and then syncs the
// folder (so the rename itself survives a power loss): an interrupted flush leaves the
// previous file whole. No lock: its users write on the main thread.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <functional>
#include <string>

namespace kelvo {

class Preferences {
public:
    static Preferences* getInstance();

    // A store over the file at `path` (getInstance uses the SDK's writable folder).
    explicit Preferences(std::string path);

    // Loads the file; a missing or damaged one is removed and the store starts empty.
    void init();
    std::string getPathKey(const std::string& key) const;

    // The value under `key`, or `defaultValue` when it is absent or not of that type. Made
    // for int, long long, bool and std::string.
    template <typename T>
    T getValue(const std::string& key, const T& defaultValue) const;
    // Stores the value in memory (flush writes it); false when the tree refuses the key.
    template <typename T>
    bool setValue(const std::string& key, const T& value);

    // Writes the whole store to its file; a failure leaves the old file.
    void flush();

    // Test seam: told of each durable step of a flush as it is done; a test ends the
    // process at a step to simulate a crash there. Empty to run flushes through.
    enum class FlushStep { TemporaryFileSynced, Renamed, FolderSynced };
    static void setFlushObserverForTesting(std::function<void(FlushStep)> observer);

    const std::string& path() const { return _path; }

private:
    std::string _path;
    boost::property_tree::ptree _tree;
};

} // namespace kelvo
