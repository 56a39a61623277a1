// The open record.
#include "services/ad/ADCache.h"

namespace kelvo {
namespace ad {

ADCache::ADCache(std::shared_ptr<ADSourceItem> item, std::shared_ptr<ADPosition> position)
    : item(std::move(item)), position(std::move(position)) {
    if (this->item) this->item->reserved.store(true);
}

} // namespace ad
} // namespace kelvo
