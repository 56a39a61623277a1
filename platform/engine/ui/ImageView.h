// The editor's picture widget (engine::ui::ImageView). Its natural size is the picture's;
// with nine-slice on it stretches to the size set.
#pragma once

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);

    // False when the picture cannot be found (the widget then shows nothing, size kept).
    bool loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _picture.file; }
    bool isTextureLoaded() const { return _picture.loaded; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setTextureRect(const Rect& rect) { _textureRect = rect; }
    const Rect& getTextureRect() const { return _textureRect; }

    Size getVirtualRendererSize() const override { return _picture.size; }
    std::string getDescription() const override;
    const char* kind() const override { return "ImageView"; }

protected:
    ImageView() = default;
    UI_CLONE_INSTANCE(ImageView)
    void copySpecialProperties(Widget* model) override;

    WidgetPicture _picture;
    bool _scale9 = false;
    Rect _capInsets;
    Rect _textureRect;
};

} // namespace ui
} // namespace engine
