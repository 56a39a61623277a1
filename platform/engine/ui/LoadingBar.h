// The editor's progress bar (engine::ui::LoadingBar): a picture shown from one side up to a
// percentage, held in 0..100.
#pragma once

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    // A bar made from a file starts at 0 percent unless told otherwise, while the plain create()
    // leaves _percent at its initial 100.
    static LoadingBar* create(const std::string& file, float percentage = 0);
    static LoadingBar* create(const std::string& file, TextureResType type, float percentage = 0);

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _picture.file; }
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }

    // The natural size is the picture's own; loadTexture calls updateSizeFromRenderer after
    // changing the picture, so the widget's size can follow.
    Size getVirtualRendererSize() const override { return _picture.size; }
    std::string getDescription() const override;
    const char* kind() const override { return "LoadingBar"; }

protected:
    // Protected, so that outside callers go through create, which also runs init.
    LoadingBar() = default;
    UI_CLONE_INSTANCE(LoadingBar)
    void copySpecialProperties(Widget* model) override;

    WidgetPicture _picture;
    // setPercent clamps before storing, and a clone copies a value already clamped.
    float _percent = 100;
    Direction _direction = Direction::LEFT;
    bool _scale9 = false;
    // Stored whether or not scale-9 is on.
    Rect _capInsets;
};

} // namespace ui
} // namespace engine
