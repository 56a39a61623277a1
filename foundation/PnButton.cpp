// The push button's factories, press cycle and looks (see the header).
#include "foundation/PnButton.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/Shaders.h"
#include "platform/engine/scene/SpriteFrame.h"

namespace {

// A counted reference in a slot: the new object retained, the old one released.
template <typename T>
void assign(T*& slot, T* object) {
    // Retaining before releasing matters when both are the same object: the other order could
    // destroy it first.
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

// The grey and plain looks: texels read through the coordinate and colour the no-matrix
// vertex shader passes on.
const char* const kGreyFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(c.r * 0.75, c.g * 0.75, c.b * 0.75, c.a);
}
)";

// Multiplying by the vertex colour lets the node's tint and opacity show; a white vertex leaves
// the texel unchanged.
const char* const kPlainFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

} // namespace

void PnButton::NodeToGray(engine::Node* node, bool grey) {
    if (!node) return;
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
        engine::shaders::positionTextureColor_noMVP_vert, grey ? kGreyFragment : kPlainFragment);
    if (!program) return;
    node->setGLProgram(program);
    // Attribute locations take effect only at the next link, so the three bindings must come
    // before link(). Uniform locations are known only after it, which is why updateUniforms()
    // comes last.
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR, engine::GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD, engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    program->updateUniforms();
}

// Ends each factory: a button that failed to initialise is deleted, and a good one is
// autoreleased, so the caller must add it to a parent or retain it to keep it.
PnButton* PnButton::finish(PnButton* button, bool ok) {
    if (!ok) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

PnButton* PnButton::create() {
    auto* button = new PnButton();
    return finish(button, button->init());
}

PnButton* PnButton::createWithTexture(engine::Texture2D* texture) {
    auto* button = new PnButton();
    return finish(button, button->initWithTexture(texture));
}

PnButton* PnButton::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    auto* button = new PnButton();
    return finish(button, button->initWithTexture(texture, rect));
}

PnButton* PnButton::create(const char* file, engine::Rect rect) {
    auto* button = new PnButton();
    // A null file skips the initialisation and counts as failure. After a null answer the button
    // is already deleted and must not be touched.
    if (!finish(button, file && button->initWithFile(file, rect))) return nullptr;
    button->setCascadeOpacityEnabled(true);
    return button;
}

PnButton* PnButton::create(const char* file, const char* pressedFile) {
    auto* button = new PnButton();
    if (!finish(button, file && button->initWithFile(file))) return nullptr;
    if (pressedFile) {
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(pressedFile)) {
            engine::Size size = texture->getContentSize();
            assign(button->m_pressedFrame,
                   engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height)));
            // The normal frame is stored whenever a pressed frame is, because _restore() relies on
            // having both. If the pressed picture cannot be loaded, neither is set and the
            // selected style is used instead.
            assign(button->m_normalFrame, button->getSpriteFrame());
        }
    }
    return button;
}

PnButton* PnButton::createWithSpriteFrame(engine::SpriteFrame* normal, engine::SpriteFrame* pressed) {
    if (!normal) return nullptr;
    auto* button = new PnButton();
    if (!finish(button, button->initWithSpriteFrame(normal))) return nullptr;
    if (pressed) {
        assign(button->m_normalFrame, normal);
        assign(button->m_pressedFrame, pressed);
        button->setCascadeOpacityEnabled(true);
    }
    return button;
}

// A null or unknown normal name gives no button at all, while a missing pressed frame gives a
// button that uses its selected style.
PnButton* PnButton::createWithSpriteFrameName(const char* normalName, const char* pressedName) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* normal = normalName ? cache->getSpriteFrameByName(normalName) : nullptr;
    engine::SpriteFrame* pressed = pressedName ? cache->getSpriteFrameByName(pressedName) : nullptr;
    return createWithSpriteFrame(normal, pressed);
}

PnButton::~PnButton() {
    // The listener's lambdas hold a raw pointer to this button, so it must be gone before the
    // object is.
    removeTouchListener();
    assign<engine::Ref>(m_object1, nullptr);
    assign<engine::SpriteFrame>(m_normalFrame, nullptr);
    assign<engine::SpriteFrame>(m_pressedFrame, nullptr);
}

void PnButton::setTarget(engine::Ref* target, PnButtonHandler callback) {
    // The target is not retained, so it must stay alive for as long as the button can be pressed.
    m_target = target;
    m_callback = callback;
}

void PnButton::setObject1(engine::Ref* object) {
    assign(m_object1, object);
}

void PnButton::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    // Off the running scene only the flag changes; onEnter() reads it and registers then.
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        removeTouchListener();
}

void PnButton::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    if (m_bTouchEnabled) {
        // Off and on again replaces the listener if the button is running; the guard in
        // setTouchEnabled() would ignore a lone call with true.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void PnButton::setButtomScale(float sx, float sy) {
    setScale(sx, sy);
    // _hilight() and _restore() work from this base, so a plain setScale() is undone by the next
    // press in the grow or shrink style.
    m_baseScaleX = sx;
    m_baseScaleY = sy;
    // A zero scale has no inverse: children keep their own scale then.
    for (engine::Node* child : getChildren()) {
        // Replaces the child's own scale: with sx = 2 the child gets 0.5, and 2 x 0.5 shows it at
        // its natural size. Children added later are not adjusted.
        child->setScaleX(sx != 0 ? 1 / sx : child->getScaleX());
        child->setScaleY(sy != 0 ? 1 / sy : child->getScaleY());
    }
}

void PnButton::registerWithTouchDispatcher() {
    // Drops an earlier listener first, so the button never has two and a touch is not handled
    // twice.
    removeTouchListener();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so listeners behind the button can receive the same touch.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return ccTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { ccTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { ccTouchEnded(t, e); };
    // The button's own reference, given back in removeTouchListener(), keeps the pointer valid
    // whatever the dispatcher does with its own.
    listener->retain();
    m_touchListener = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PnButton::removeTouchListener() {
    if (!m_touchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener);
    m_touchListener->release();
    m_touchListener = nullptr;
}

void PnButton::onEnter() {
    Sprite::onEnter();
    if (m_bTouchEnabled) registerWithTouchDispatcher();
}

void PnButton::onExit() {
    Sprite::onExit();
    removeTouchListener();
}

bool PnButton::isInside(engine::Touch* touch) const {
    // In node space the button's scale is already taken out, so the unscaled content size is the
    // right limit. On a 100-wide button scaled by 2, a touch 150 from the left edge becomes 75 and
    // is inside.
    engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    engine::Size size = getContentSize();
    return p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height;
}

bool PnButton::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false gives up the touch, and its moves and end are then not delivered to this
    // listener.
    if (!isVisible() || !m_bEnabled || !isInside(touch)) return false;
    _hilight();
    return true;
}

void PnButton::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    // Clears the pressed flag too, and nothing sets it again during this touch, so sliding back in
    // does not re-arm the button.
    if (!isInside(touch)) _restore();
}

void PnButton::ccTouchEnded(engine::Touch*, engine::Event*) {
    if (!m_bPressed) return;
    // Restoring first lets the handler see an unpressed button, and no member is used once the
    // handler has returned, which matters if it removes the button.
    _restore();
    _activate();
}

void PnButton::_hilight() {
    m_bPressed = true;
    // A pressed picture takes precedence, and the selected style is then ignored.
    if (m_pressedFrame) {
        setSpriteFrame(m_pressedFrame);
        return;
    }
    // The default weight of 100 gives about 0.196. With a base of (2, 1) the ratio is 0.5, so
    // growing leads to about (2.196, 1.098), still two to one.
    const float d = m_selectedWeight / 255.0f * 0.5f;
    // The grow and shrink keep the base's proportions; a zero base x has none to keep.
    const float ratio = m_baseScaleX != 0 ? m_baseScaleY / m_baseScaleX : 0.0f;
    switch (m_selectedStyle) {
    case E_BUTTON_SEL_OPACITY: setOpacity(m_selectedWeight); break;
    case E_BUTTON_SEL_ENLARGE: setScale(m_baseScaleX + d, m_baseScaleY + d * ratio); break;
    case E_BUTTON_SEL_SHRINK: setScale(m_baseScaleX - m_selectedWeight * 0.5f / 255.0f, m_baseScaleY - d * ratio); break;
    case E_BUTTON_SEL_GRAY: NodeToGray(this, true); break;
    }
}

void PnButton::_restore() {
    m_bPressed = false;
    if (m_pressedFrame) {
        setSpriteFrame(m_normalFrame);
        return;
    }
    switch (m_selectedStyle) {
    case E_BUTTON_SEL_OPACITY: setOpacity(255); break;
    case E_BUTTON_SEL_ENLARGE:
    // Goes back to the stored base instead of undoing a step, so repeated calls while the finger
    // moves outside cannot make the size drift.
    case E_BUTTON_SEL_SHRINK: setScale(m_baseScaleX, m_baseScaleY); break;
    case E_BUTTON_SEL_GRAY: NodeToGray(this, false); break;
    }
}

void PnButton::_activate() {
    // The enabled flag is tested again here, so disabling the button while it is held cancels the
    // call.
    if (m_bEnabled && m_target && m_callback) (m_target->*m_callback)(this);
}
