// The editor's bitmap-font text (engine::ui::TextBMFont), measured from the ".fnt" file's
// advances (see scene/Label.h).
#pragma once

#include "platform/engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    ~TextBMFont() override;

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    Size getVirtualRendererSize() const override { return _measured; }
    std::string getDescription() const override;
    const char* kind() const override { return "TextBMFont"; }

protected:
    TextBMFont() = default;
    UI_CLONE_INSTANCE(TextBMFont)
    void copySpecialProperties(Widget* model) override;
    void remeasure();

    std::string _fntFile, _text;
    Size _measured;
    Label* _measure = nullptr; // not a child: reads the font file once and measures
};

} // namespace ui
} // namespace engine
