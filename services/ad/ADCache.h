// kelvo::ad::ADCache: the record of one ad opened at a position: the item and the position.
// Making it reserves the item, so no position is offered that item again. The ad manager
// keeps one record per open until it closes the position (closeAd).
#pragma once

#include "services/ad/ADPosition.h"
#include "services/ad/ADSourceItem.h"

#include <memory>

namespace kelvo {
namespace ad {

class ADCache {
public:
    ADCache() = default;
    ADCache(std::shared_ptr<ADSourceItem> item, std::shared_ptr<ADPosition> position);

    std::shared_ptr<ADSourceItem> item;
    std::shared_ptr<ADPosition> position;
};

} // namespace ad
} // namespace kelvo
