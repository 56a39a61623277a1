/*
 * Looks a picture up by name, in the sprite-frame cache or the texture cache according to its
 * type, and records its size for the widget that shows it.
 */
#include "platform/engine/ui/WidgetPicture.h"

#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/scene/SpriteFrame.h"

namespace engine {
namespace ui {

bool WidgetPicture::load(const std::string& name, TextureResType resType) {
    file = name;
    type = resType;
    // Cleared before the lookup, so a failed load cannot leave the previous picture's size behind.
    size = Size::ZERO;
    loaded = false;
    if (name.empty()) return false;
    if (resType == TextureResType::PLIST) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            size = frame->getOriginalSize();
            loaded = true;
        }
    } else if (Texture2D* texture = TextureCache::getInstance()->addImage(name)) {
        size = texture->getContentSize();
        loaded = true;
    }
    return loaded;
}

} // namespace ui
} // namespace engine
