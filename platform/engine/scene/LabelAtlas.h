// A text atlas label: each character is a cell of a character-map picture, cells of
// `itemWidth` x `itemHeight` in character order from `startCharMap`. Its content size is
// the number of code points times the item width, by the item height. Made from the
// picture and the cell size, or from a ".plist" giving "textureFilename", "itemWidth",
// "itemHeight" and "firstChar" (format version 1). A missing picture answers null.
#pragma once

#include "platform/engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

class LabelAtlas : public Node {
public:
    static LabelAtlas* create();
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharMap);
    static LabelAtlas* create(const std::string& text, const std::string& plistFile);
    ~LabelAtlas() override;

    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startCharMap);
    bool initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                        int startCharMap);
    bool initWithString(const std::string& text, const std::string& plistFile);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringLength() const { return _length; }

    Texture2D* getTexture() const { return _texture; }
    const std::string& getCharMapFile() const { return _charMapFile; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartCharMap() const { return _startChar; }

    const char* kind() const override { return "LabelAtlas"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    LabelAtlas() = default;

    Texture2D* _texture = nullptr;
    std::string _charMapFile;
    int _itemWidth = 0, _itemHeight = 0, _startChar = 0;
    std::string _text;
    int _length = 0;
};

} // namespace engine
