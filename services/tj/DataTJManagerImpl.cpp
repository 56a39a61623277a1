// The platform-neutral part of the statistics instance: its start does nothing.
#include "services/tj/DataTJManagerImpl.h"

#include "core/PlatformInstance.h"

namespace kelvo {
namespace tj {

// Made by the Android half (services/android), which registers itself at library load.
// Never destroyed: a call on another thread may still come while the process ends.
DataTJManagerImpl* DataTJManagerImpl::getInstance() {
    return PlatformInstance<DataTJManagerImpl>::get("kelvo::tj::DataTJManagerImpl");
}

void DataTJManagerImpl::init() {}

} // namespace tj
} // namespace kelvo
