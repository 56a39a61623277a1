// The switch's pictures, state and touch (see the header).
#include "foundation/SwitchButton.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Sprite.h"

// Builds a node that holds two pictures, shows the one for its state and flips them by touch. Both
// create overloads come through here, and a null picture becomes an empty sprite, because the
// other methods use both sprites without null checks. Between onEnter and onExit a listener feeds
// ccTouchBegan, which tests the visible picture, flips the state, redraws and then tells the
// target.
SwitchButton* SwitchButton::make(engine::Sprite* first, engine::Sprite* second, SwitchEventType state) {
    auto* button = new SwitchButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    button->m_image0 = first ? first : engine::Sprite::create();
    button->m_image1 = second ? second : engine::Sprite::create();
    button->addChild(button->m_image1);
    button->addChild(button->m_image0);
    button->m_state = state;
    button->updateState();
    return button;
}

SwitchButton* SwitchButton::create(const char* file0, const char* file1, SwitchEventType state) {
    return make(file0 ? engine::Sprite::create(file0) : nullptr, file1 ? engine::Sprite::create(file1) : nullptr,
                state);
}

SwitchButton* SwitchButton::create(engine::Texture2D* image0, engine::Texture2D* image1, SwitchEventType state) {
    return make(image0 ? engine::Sprite::createWithTexture(image0) : nullptr,
                image1 ? engine::Sprite::createWithTexture(image1) : nullptr, state);
}

// The target is kept as a plain pointer and not retained, so it must outlive the button or be
// cleared here with nulls.
void SwitchButton::setTarget(engine::Ref* target, SwitchButtonHandler callback) {
    m_target = target;
    m_callback = callback;
}

void SwitchButton::updateState() {
    if (m_state == SWITCH_ON) {
        m_image0->setVisible(true);
        m_image1->setVisible(false);
    } else if (m_state == SWITCH_OFF) {
        m_image0->setVisible(false);
        m_image1->setVisible(true);
    }
}

// Flips 0 to 1 and 1 to 0 but leaves the pictures alone; updateState has to follow to show the
// change.
void SwitchButton::_switchState() {
    m_state = static_cast<SwitchEventType>((m_state + 1) % 2);
}

void SwitchButton::onEnter() {
    Node::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return ccTouchBegan(t, e); };
    // The button's own reference keeps m_listener valid until onExit, which must remove it because
    // the lambda captures this.
    listener->retain();
    m_listener = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}

void SwitchButton::onExit() {
    Node::onExit();
    if (m_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
        m_listener = nullptr;
    }
}

bool SwitchButton::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    engine::Sprite* visible = m_state == SWITCH_ON ? m_image0 : m_state == SWITCH_OFF ? m_image1 : nullptr;
    if (!visible) return false;
    engine::Size size = visible->getContentSize();
    engine::Vec2 anchor = visible->getAnchorPoint();
    // The pictures stay at the node's origin, so the anchor shifts the touch area: 100 by 40 with
    // anchor (0.5, 0.5) covers x -50 to 50 and y -20 to 20.
    engine::Rect rect(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height);
    if (!rect.containsPoint(p)) return false;
    _switchState();
    updateState();
    if (m_target && m_callback) (m_target->*m_callback)(this, m_state);
    return true;
}
