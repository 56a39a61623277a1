// The share service's callback.
#include "services/share/ShareManagerImpl.h"

#include "services/share/ShareManagerImplAndroid.h"

#include <mutex>

namespace kelvo {
namespace share {

ShareManagerImpl* ShareManagerImpl::getInstance() {
    static std::once_flag once;
    // Never destroyed: a result may still arrive while the process exits.
    static ShareManagerImpl* instance = nullptr;
    std::call_once(once, [] { instance = new ShareManagerImplAndroid(); });
    return instance;
}

void ShareManagerImpl::share(ShareInfo& info, const ShareCallback& callback) {
    _callback = callback;
    shareOnPlatform(info);
}

void ShareManagerImpl::onShareFinish(const ShareRetCode& code, const std::string& reason) {
    if (!_callback) return;
    // A copy: the callback may start the next share, which replaces the stored one.
    ShareCallback callback = _callback;
    callback(code, reason);
}

} // namespace share
} // namespace kelvo
