// The engine's stored settings: bool, int, float, double and text values by key, kept in
// memory and written by flush() to "UserDefault.xml" in FileUtils::getWritablePath().
//
//   auto* ud = UserDefault::getInstance();   // loads the file on first use
//   ud->setIntegerForKey("SoundKey", 1);     // memory only
//   ud->flush();                             // now on disk
//
// The file is written atomically: the whole document goes to "UserDefault.xml.tmp" in the
// same folder, is synced, then renamed over the old file, so a crash at any point leaves
// either the old or the new file whole. A temporary file left by a crash is never read and
// is overwritten by the next flush.
//
// File format (our own):
//   <userDefaultRoot>
//     <item key="SoundKeyTY_2" value="1"/>
//     <item key="TY_2" base64="AQIDPCY="/>
//   </userDefaultRoot>
// A key or value made only of printable ASCII (0x20-0x7E) is stored as is, in "key" or
// "value"; any other text is stored base64-encoded in "keyBase64" or "base64", so every byte
// (control bytes, "<", "&", bytes that are not UTF-8, even NUL) reads back unchanged.
//
// Every value is kept as text. Bools are "true"/"false"; numbers are written in their
// shortest exact form. A getter answers its default when the key is absent or when the
// stored text does not read as that kind (a bool reads only "true" or "false").
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key);
    bool getBoolForKey(const std::string& key, bool defaultValue);
    int getIntegerForKey(const std::string& key);
    int getIntegerForKey(const std::string& key, int defaultValue);
    float getFloatForKey(const std::string& key);
    float getFloatForKey(const std::string& key, float defaultValue);
    double getDoubleForKey(const std::string& key);
    double getDoubleForKey(const std::string& key, double defaultValue);
    std::string getStringForKey(const std::string& key);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes every value to the file. Answers false (and logs) when the file could not be
    // written; the previous file is then left as it was.
    bool flush();

    // Test seams. A simulated restart: values set since the last flush are dropped and the
    // file (under the writable path as it is now) is read again; with no file, every key
    // reads its default, as on a fresh install.
    static void reloadForTesting();
    // Called by flush() after the temporary file is synced and before it is renamed; a test
    // ends the process there to simulate a crash. Empty to run flush() through.
    static void setBeforeRenameHookForTesting(std::function<void()> hook);

private:
    UserDefault() = default;
    void load();
    std::optional<std::string> lookUp(const std::string& key);
    void store(const std::string& key, std::string text);

    std::mutex _mutex;
    std::map<std::string, std::string> _values;
};

} // namespace engine
