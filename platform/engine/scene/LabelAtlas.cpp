/*
 * Builds a fixed-cell text label from a character-map picture and sizes it by simple
 * multiplication. The file and plist forms of initWithString() end in the texture form, which
 * checks the input, takes the texture and cell values, and then calls setString(). Cloning starts
 * from a blank label and copies the fields across.
 */
#include "platform/engine/scene/LabelAtlas.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/TextUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create() {
    return initOrNull(new LabelAtlas(), [](LabelAtlas* l) { return l->init(); });
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
    return initOrNull(new LabelAtlas(), [&](LabelAtlas* l) {
        return l->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& plistFile) {
    return initOrNull(new LabelAtlas(), [&](LabelAtlas* l) { return l->initWithString(text, plistFile); });
}

LabelAtlas::~LabelAtlas() {
    if (_texture) _texture->release();
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap) {
    // A failed load needs no check here, because the texture overload rejects a null texture.
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!initWithString(text, texture, itemWidth, itemHeight, startCharMap)) return false;
    // Set after the call, which stores the texture's own path; the name the caller gave replaces
    // it.
    _charMapFile = charMapFile;
    return true;
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                int startCharMap) {
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || !Node::init()) return false;
    setRetained(_texture, texture);
    _charMapFile = texture->getPath();
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap;
    // Must follow the item size, since setString() multiplies by it.
    setString(text);
    return true;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plistFile);
    if (full.empty()) return false;
    ValueMap dict = files->getValueMapFromFile(full);
    auto get = [&dict](const char* key) {
        // An absent key reads as Value::Null instead of being inserted into the dictionary.
        auto it = dict.find(key);
        return it == dict.end() ? Value::Null : it->second;
    };
    // Any other format version fails before a picture is looked for.
    if (get("version").asInt() != 1) return false;
    // The picture sits beside the plist.
    std::string folder = full.substr(0, full.find_last_of('/') + 1);
    return initWithString(text, folder + get("textureFilename").asString(), get("itemWidth").asInt(),
                          get("itemHeight").asInt(), get("firstChar").asInt());
}

void LabelAtlas::setString(const std::string& text) {
    _text = text;
    // Counts code points, not bytes: "é1" is three bytes in UTF-8 but two cells, so with 12 x 16
    // items the size becomes 24 x 16.
    _length = static_cast<int>(decodeUtf8(text).size());
    setContentSize(Size(float(_length * _itemWidth), float(_itemHeight)));
}

std::string LabelAtlas::getDescription() const {
    return Node::getDescription() + " text=" + quotedForDump(_text);
}

Node* LabelAtlas::createCloneInstance() const {
    return LabelAtlas::create();
}

void LabelAtlas::copyProperties(const Node* other) {
    Node::copyProperties(other);
    auto* o = static_cast<const LabelAtlas*>(other);
    setRetained(_texture, o->_texture);
    _charMapFile = o->_charMapFile;
    _itemWidth = o->_itemWidth;
    _itemHeight = o->_itemHeight;
    _startChar = o->_startChar;
    // Assigned directly rather than through setString(): Node::copyProperties() has already copied
    // the content size.
    _text = o->_text;
    _length = o->_length;
}

} // namespace engine
