// The channel configuration's owner.
#include "core/MMChnlManager.h"

#include "core/Log.h"
#include "core/Thread.h"
#include "core/Worker.h"

#include <cstdlib>

namespace kelvo {

// Owns the local and the downloaded configuration and tells listeners about them on the main
// thread. init loads the local copy first, because its "Debug" value can stop the download. A
// worker fetches the server copy, then the main thread saves the reply and notifies. The manager
// is never deleted and keeps both copies once made, so raw pointers to them stay valid.
MMChnlManager* MMChnlManager::getInstance() {
    static std::once_flag once;
    static MMChnlManager* instance = nullptr;
    std::call_once(once, [] { instance = new MMChnlManager(); });
    return instance;
}

bool MMChnlManager::init() {
    if (!_inited) {
        _inited = true;
        initLocal();
        initNet();
    }
    return localCopy(false)->isInited();
}

MMChnlLocal* MMChnlManager::localCopy(bool load) {
    std::lock_guard<std::mutex> lock(_localMutex);
    if (!_local) {
        _local = std::make_shared<MMChnlLocal>();
        // Applies only to a copy made by this call; an existing one is returned as it is.
        if (load) _local->genMMChnl();
    }
    return _local.get();
}

void MMChnlManager::initLocal() {
    MMChnlLocal* local = localCopy(false);
    if (local->isInited()) return;
    {
        std::lock_guard<std::mutex> lock(_localMutex);
        if (local->genMMChnl()) {
            if (const char* debug = local->getValueForKey("Debug")) _debug = std::atoi(debug);
        }
    }
    // Runs after the lock is released, since a listener that calls getMMChnl may need the same
    // mutex, which is not recursive.
    onMMChnlChanged(local);
}

void MMChnlManager::initNet() {
    if (_debug == 1) return;
    if (!_net) {
        _net = std::make_shared<MMChnlNet>();
        _net->genUrl();
        // Published only after the address is built; readers still check isInited before they use
        // the copy.
        _netCopy = _net.get();
    }
    if (_net->isInited()) return;
    std::shared_ptr<MMChnlNet> net = _net;
    Worker::start([this, net] {
        if (!net->genMMChnl()) return;
        Worker::Section section;
        if (!section) return;
        // The listener list and Preferences have no lock, so the worker leaves saving and
        // notifying to the main thread.
        Thread::runOnAppMainThread([this, net] {
            std::string reply = net->getMMChnl();
            log2("MMChannelLog", "initNet  %zu bytes", reply.size());
            MMChnlLocal::saveMMChnlToFile(reply);
            onMMChnlChanged(net.get());
        });
    });
}

MMChnl* MMChnlManager::getMMChnl() {
    MMChnlNet* net = _netCopy.load();
    // Until the flag is set the worker may still be filling the net copy, so readers get the local
    // one.
    if (net && net->isInited()) return net;
    return localCopy(true);
}

void MMChnlManager::notify(const Listener& listener, MMChnl* chnl) {
    // The closure holds its own copy of the listener, because the list may reallocate before it
    // runs.
    Thread::runOnAppMainThread([listener, chnl] { listener(chnl); });
}

void MMChnlManager::onMMChnlChanged(MMChnl* chnl) {
    _changeCount++;
    for (const Listener& listener : _listeners) notify(listener, chnl);
}

void MMChnlManager::addMMChnlChangedListener(const Listener& listener) {
    // Calling an empty std::function would throw, so none enters the list.
    if (!listener) return;
    _listeners.push_back(listener);
    std::shared_ptr<MMChnlLocal> local;
    {
        // Another thread may be creating the local copy in getMMChnl, so the pointer is copied
        // under the lock.
        std::lock_guard<std::mutex> lock(_localMutex);
        local = _local;
    }
    if (local && local->isInited()) notify(listener, local.get());
    if (_net && _net->isInited()) notify(listener, _net.get());
}

} // namespace kelvo
