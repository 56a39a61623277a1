// The editor's character-map text (engine::ui::TextAtlas): digits and signs cut from a
// picture of equal cells. Its natural size is the cell width times the length by the cell
// height. Setting the property again switches the character map.
//
//   atlas->setProperty("120", "ui/wz/SZ_shuliang.png", 18, 26, "/");
#pragma once

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const { return _text.size(); }
    const std::string& getCharMapFile() const { return _charMap.file; }
    bool isCharMapLoaded() const { return _charMap.loaded; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    const std::string& getStartCharMap() const { return _startChar; }

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override;
    const char* kind() const override { return "TextAtlas"; }

protected:
    TextAtlas() = default;
    UI_CLONE_INSTANCE(TextAtlas)
    void copySpecialProperties(Widget* model) override;

    std::string _text;
    WidgetPicture _charMap;
    int _itemWidth = 0, _itemHeight = 0;
    std::string _startChar;
};

} // namespace ui
} // namespace engine
