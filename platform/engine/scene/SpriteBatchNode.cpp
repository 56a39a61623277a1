/*
 * Holds one retained texture, a file name for dumps and a capacity that is only recorded. Creation
 * from a file loads the texture through the cache and then shares initWithTexture with the other
 * path. A texture is required there, so cloning goes round it and lets copyProperties supply the
 * texture.
 */
#include "platform/engine/scene/SpriteBatchNode.h"

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/TextUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, int capacity) {
    return initOrNull(new SpriteBatchNode(),
                      [&](SpriteBatchNode* b) { return b->initWithFile(filename, capacity); });
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return initOrNull(new SpriteBatchNode(),
                      [&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

SpriteBatchNode::~SpriteBatchNode() {
    if (_texture) _texture->release();
}

bool SpriteBatchNode::initWithFile(const std::string& filename, int capacity) {
    // A failed load arrives as a null texture, which initWithTexture refuses, so the file name is
    // stored only on success.
    if (!initWithTexture(TextureCache::getInstance()->addImage(filename), capacity)) return false;
    _fileName = filename;
    return true;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture || !Node::init()) return false;
    setTexture(texture);
    // Zero and negative capacities fall back to the default: 0 gives 29, 50 stays 50.
    _capacity = capacity > 0 ? capacity : DEFAULT_CAPACITY;
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    setRetained(_texture, texture);
}

std::string SpriteBatchNode::getDescription() const {
    std::string file = !_fileName.empty() ? _fileName : (_texture ? _texture->getPath() : std::string());
    return Node::getDescription() + " file=" + quotedForDump(file) + " capacity=" + std::to_string(_capacity);
}

Node* SpriteBatchNode::createCloneInstance() const {
    // create cannot be used, since it fails without a texture. Only the base node is initialised
    // here, and the texture is null until copyProperties runs.
    auto* copy = new SpriteBatchNode();
    return created(copy, copy->Node::init());
}

void SpriteBatchNode::copyProperties(const Node* other) {
    Node::copyProperties(other);
    auto* o = static_cast<const SpriteBatchNode*>(other);
    setTexture(o->_texture);
    _fileName = o->_fileName;
    _capacity = o->_capacity;
    _blendFunc = o->_blendFunc;
}

} // namespace engine
