// The editor's rich text (engine::ui::RichText): a run of elements (texts in their own
// font, size and colour, pictures, custom nodes, line breaks) laid out left to right. When
// it adapts to its size (the default), the lines are as long as their elements; otherwise
// they wrap at the content width. Widths follow the engine's label rule.
//
//   auto* rich = ui::RichText::create();
//   rich->pushBackElement(ui::RichElementText::create(1, Color3B::WHITE, 255, "Hello", "arial", 20));
#pragma once

#include "platform/engine/ui/Widget.h"

#include <vector>

namespace engine {
namespace ui {

class RichElement : public Ref {
public:
    enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };
    Type getType() const { return _type; }
    int getTag() const { return _tag; }
    const Color3B& getColor() const { return _color; }
    uint8_t getOpacity() const { return _opacity; }

protected:
    RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
        : _type(type), _tag(tag), _color(color), _opacity(opacity) {}
    Type _type;
    int _tag;
    Color3B _color;
    uint8_t _opacity;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    const std::string& getText() const { return _text; }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }

private:
    RichElementText() : RichElement(Type::TEXT, 0, Color3B::WHITE, 255) {}
    std::string _text, _fontName;
    float _fontSize = 0;
};

class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);
    const std::string& getFilePath() const { return _filePath; }
    const Size& getSize() const { return _size; }

private:
    RichElementImage() : RichElement(Type::IMAGE, 0, Color3B::WHITE, 255) {}
    std::string _filePath;
    Size _size;
};

class RichElementCustomNode : public RichElement {
public:
    static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* node);
    ~RichElementCustomNode() override;
    Node* getCustomNode() const { return _node; }

private:
    RichElementCustomNode() : RichElement(Type::CUSTOM, 0, Color3B::WHITE, 255) {}
    Node* _node = nullptr;
};

class RichElementNewLine : public RichElement {
public:
    static RichElementNewLine* create(int tag, const Color3B& color, uint8_t opacity);

private:
    RichElementNewLine() : RichElement(Type::NEWLINE, 0, Color3B::WHITE, 255) {}
};

class RichText : public Widget {
public:
    static RichText* create();
    ~RichText() override;

    void pushBackElement(RichElement* element);
    void insertElement(RichElement* element, int index);
    void removeElement(int index);
    void removeElement(RichElement* element);
    const std::vector<RichElement*>& getElements() const { return _elements; }
    void setVerticalSpace(float space) { _verticalSpace = space; }
    // Lays the elements out again and answers the number of lines.
    int formatText();
    int getLineCount() const { return _lineCount; }
    // The texts of the text elements, in order.
    std::string getString() const;

    Size getVirtualRendererSize() const override { return _formatted; }
    std::string getDescription() const override;
    const char* kind() const override { return "RichText"; }

protected:
    RichText() = default;
    UI_CLONE_INSTANCE(RichText)
    void copySpecialProperties(Widget* model) override;

    std::vector<RichElement*> _elements;
    float _verticalSpace = 0;
    Size _formatted;
    int _lineCount = 0;
};

} // namespace ui
} // namespace engine
