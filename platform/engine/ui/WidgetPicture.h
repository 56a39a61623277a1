// A picture a widget shows: its file (or frame name), where it comes from and its size once
// loaded. Nothing is drawn; loading checks that the picture exists and reads its size.
#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/ui/Widget.h"

#include <string>

namespace engine {
namespace ui {

struct WidgetPicture {
    std::string file;
    TextureResType type = TextureResType::LOCAL;
    Size size;
    bool loaded = false;

    // Empty names clear the picture. False when the file or frame cannot be found; the
    // name is kept either way, so a dump shows what was asked for.
    bool load(const std::string& name, TextureResType resType);
    bool empty() const { return file.empty(); }
};

} // namespace ui
} // namespace engine
