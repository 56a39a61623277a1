// The cross-promotion service: its three copies and the download.
#include "services/xyx/XYXManager.h"

#include "core/Base64.h"
#include "core/FileUtils.h"
#include "core/Http.h"
#include "core/Log.h"
#include "core/SysConfig.h"
#include "core/Thread.h"
#include "core/android/CoreManager.h"
#include "services/xyx/XYXSettings.h"

#include <mutex>
#include <thread>

namespace kelvo {

// Loads a list from disk at start, then tries to better it with a downloaded one. init creates the
// copies and reads the cached or packaged list before the download starts, so getConfig has a
// local answer in the meantime. The download thread only fetches the text and hands it to the main
// thread, where onRemoteConfig parses it and writes the cache for the next launch. Links from the
// list go through openLink, for the button and the plaque alike.
XYXManager* XYXManager::getInstance() {
    static std::once_flag once;
    static XYXManager* instance = nullptr;
    std::call_once(once, [] { instance = new XYXManager; });
    return instance;
}

// Without a writable path (no Java side) there is no cache: a relative "XYX/" would land in
// whatever folder the process runs in.
XYXManager::XYXManager() : _files(FileUtils::getInstance()) {
    const std::string writable = _files->getWritablePath();
    if (!writable.empty()) {
        setStoragePath(writable + "XYX");
        // Relies on setStoragePath having added the final "/"; the bare file name is simply
        // appended.
        _cacheFile = _storagePath + "XYXConfig.xml";
    }
}

void XYXManager::setStoragePath(const std::string& path) {
    std::string folder = path;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (!folder.empty()) _files->createDirectory(folder);
    _storagePath = folder;
}

void XYXManager::init() {
    if (_inited) return;
    _inited = true;
    _enabled = true;
    // All three are made before loading starts, since loadLocalConfig tests only the local copy
    // before it also uses the cached one.
    _localConfig = std::make_unique<XYXConfig>();
    _cachedConfig = std::make_unique<XYXConfig>();
    _remoteConfig = std::make_unique<XYXConfig>();
    loadLocalConfig("XYXConfig.xml");
    downloadRemoteConfig();
}

bool XYXManager::loadLocalConfig(const std::string& assetName) {
    if (!_localConfig) return false;
    if (!_cacheFile.empty() && _files->isFileExist(_cacheFile)) {
        if (_cachedConfig->loadFile(_cacheFile)) return true;
        // Removed so that later launches do not try the same unreadable file again; the next good
        // download writes a new one.
        _files->removeFile(_cacheFile);
    }
    if (_localConfig->loadFile(assetName)) return true;
    log("Local Config load Failed!");
    return false;
}

// The answer can change from one call to the next when the download arrives. A pointer obtained
// earlier still works but stays on the older copy.
XYXConfig* XYXManager::getConfig() const {
    if (_remoteConfig && _remoteConfig->isLoaded()) return _remoteConfig.get();
    if (_cachedConfig && _cachedConfig->isLoaded()) return _cachedConfig.get();
    return _localConfig.get();
}

std::string XYXManager::remoteQuery() {
    SysConfig* sys = SysConfig::getInstance();
    return "pid=" + sys->getPrjid() + "&" + "lsn=" + sys->getLsn() + "&" + "imsi=" + sys->getImsi() + "&" +
           "chlid=" + sys->getMmid() + "&" + "imei=" + sys->getImei() + "&" + "appid=" + sys->getAppid();
}

void XYXManager::downloadRemoteConfig() {
    std::thread([this] {
        // The query is built here, on the download thread, so the SysConfig getters are called
        // away from the main thread.
        const std::string url =
            "http://" + XYXSettings::server() + "/productPush?value=" + base64_encode(remoteQuery());
        http::response reply = http::get(url);
        // Any other status ends the attempt without a retry, leaving the copies and the cache as
        // they were.
        if (reply.code != 200) {
            log("Remote Config download failed: %d", reply.code);
            return;
        }
        std::string body = std::move(reply.body);
        // The text is copied into the closure because this thread may end before the main thread
        // runs it.
        Thread::runOnAppMainThread([this, body] { onRemoteConfig(body); });
    }).detach();
}

// The reply is read before it is kept: only a list that loads replaces the cache.
void XYXManager::onRemoteConfig(const std::string& body) {
    // A reply that arrives before init has made the copies is dropped here as well.
    if (!_remoteConfig || !_remoteConfig->loadData(body)) {
        log("Remote Config load Failed!");
        return;
    }
    if (!_cacheFile.empty()) writeCache(body);
}

bool XYXManager::writeCache(const std::string& body) {
    const std::string temporary = _cacheFile + ".tmp";
    // The rename is tried only after a complete write. If either step fails, the temporary file is
    // removed and the old cache is left in place.
    if (!_files->writeDataToFile(body, temporary) || !_files->renameFile(temporary, _cacheFile)) {
        _files->removeFile(temporary);
        return false;
    }
    return true;
}

bool XYXManager::openLink(const std::string& url) {
    // Checked at the moment of opening, so a list from any of the three copies meets the same
    // rule.
    if (!XYXSettings::isLinkAllowed(url)) {
        log("XYX link refused: not an allowed web address");
        return false;
    }
    browser::openInnerWeb(url);
    return true;
}

} // namespace kelvo
