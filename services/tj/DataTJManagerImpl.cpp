// The platform-neutral part of the statistics instance: its start does nothing.
#include "services/tj/DataTJManagerImpl.h"

namespace kelvo {
namespace tj {

void DataTJManagerImpl::init() {}

} // namespace tj
} // namespace kelvo
