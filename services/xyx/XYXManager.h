// kelvo::XYXManager: the cross-promotion service. It keeps three copies of the list (the
// packaged asset "XYXConfig.xml", the copy cached from an earlier launch under the SDK's
// writable path + "XYX/XYXConfig.xml", and the one downloaded from the maker's ad server at
// each start) and answers the best loaded one.
//
//   kelvo::XYXManager::getInstance()->init();                  // once, at start (main thread)
//   kelvo::XYXConfig* config = kelvo::XYXManager::getInstance()->getConfig();
//   if (config->isLoaded()) ... MenuItemAD::create(config) ...
//
// A cached copy that does not load is deleted and the asset serves. The download runs once
// per launch on its own thread; its reply is cached only when it reads as a list, written
// to a temporary file and renamed over the cache, so a bad reply never replaces a good copy.
// The copies are read and changed on the main thread only.
#pragma once

#include "services/xyx/XYXConfig.h"

#include <memory>
#include <string>

namespace kelvo {

class FileUtils;

class XYXManager {
public:
    // Made at the first call (call-once) and never destroyed: the download's hand-off may
    // still arrive while the process ends.
    static XYXManager* getInstance();

    // Creates the three copies, loads the cached or the packaged one, starts the download.
    // Later calls do nothing (the copies handed out stay valid).
    void init();
    // The cached copy when the cache file exists and loads (the asset is then not read);
    // otherwise the asset's copy. False, logged, when neither loads.
    bool loadLocalConfig(const std::string& assetName);
    // Starts the download on a new detached thread and returns at once.
    void downloadRemoteConfig();

    XYXConfig* getLocalConfig() const { return _localConfig.get(); }
    XYXConfig* getCachedConfig() const { return _cachedConfig.get(); }
    XYXConfig* getRemoteConfig() const { return _remoteConfig.get(); }
    // The downloaded copy when loaded, else the cached one when loaded, else the local one
    // (loaded or not); null before init.
    XYXConfig* getConfig() const;

    bool isEnabled() const { return _enabled; }
    // The folder of the cache, with a final "/"; "" when the SDK has no writable path.
    const std::string& getStoragePath() const { return _storagePath; }
    const std::string& getCacheFile() const { return _cacheFile; }
    // Appends "/" when missing, creates the folder, keeps it.
    void setStoragePath(const std::string& path);

    // The query the download sends (before base64): the device and channel identity.
    static std::string remoteQuery();
    // Opens a link of the list in the in-app browser when XYXSettings allows it; answers
    // whether it was opened (a refused link is logged, without its text).
    static bool openLink(const std::string& url);

private:
    XYXManager();
    // Main thread: a downloaded reply.
    void onRemoteConfig(const std::string& body);
    bool writeCache(const std::string& body);

    std::unique_ptr<XYXConfig> _localConfig;
    std::unique_ptr<XYXConfig> _cachedConfig;
    std::unique_ptr<XYXConfig> _remoteConfig;
    FileUtils* _files;
    std::string _storagePath;
    std::string _cacheFile;
    bool _enabled = false;
    bool _inited = false;
};

} // namespace kelvo
