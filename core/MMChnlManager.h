// kelvo::MMChnlManager: the owner of the channel configurations. init (once, on the main
// thread at start) loads the local copy and starts the server download on a worker; readers
// ask getMMChnl for the current copy (the server one once it has arrived); listeners hear of
// every copy as it becomes available, always on the main thread.
//
//   kelvo::MMChnlManager::getInstance()->addMMChnlChangedListener([](kelvo::MMChnl* chnl) {
//       if (dynamic_cast<kelvo::MMChnlNet*>(chnl)) ...   // the server's copy
//   });
//   const char* api = kelvo::MMChnlManager::getInstance()->getMMChnl()->getValueForKey("api");
//
// A local file whose "Debug" is 1 keeps the system on the local copy: no request is made.
// An accepted server reply is saved (settings key "MMChnl") and overlays the packaged file
// at the next start. The Java side reads keys through MmChnlManager.nativeGetValue.
#pragma once

#include "core/MMChnl.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kelvo {

class MMChnlManager {
public:
    using Listener = std::function<void(MMChnl*)>;

    static MMChnlManager* getInstance();

    // Once: the local copy, then the download. Answers whether a local copy is loaded.
    bool init();
    // The server copy once it is loaded, else the local copy (loaded on first need). Any thread.
    MMChnl* getMMChnl();
    // Main thread. Also calls the new listener with each copy already loaded, local first.
    void addMMChnlChangedListener(const Listener& listener);

    int changeCount() const { return _changeCount; }

private:
    MMChnlManager() = default;

    void initLocal();
    void initNet();
    void onMMChnlChanged(MMChnl* chnl);
    // The local copy, made (and loaded, when `load`) under the lock when there is none.
    MMChnlLocal* localCopy(bool load);
    void notify(const Listener& listener, MMChnl* chnl);

    bool _inited = false;
    int _debug = 0;
    int _changeCount = 0;
    std::shared_ptr<MMChnlLocal> _local;
    std::shared_ptr<MMChnlNet> _net;
    std::vector<Listener> _listeners;

    std::mutex _localMutex;
    std::atomic<MMChnlNet*> _netCopy{nullptr}; // _net, for readers on other threads
};

} // namespace kelvo
