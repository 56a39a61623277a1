// The tutorial overlay: building it from a screen, its timers, fingers and touch rule.
#include "level/ftue/FTLayer.h"

#include "core/Log.h"
#include "core/Utils.h"
#include "level/ftue/FTBaseNode.h"
#include "level/ftue/FTBoardScreen.h"
#include "level/ftue/FTUEManager.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ActionsAppearance.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/DrawNode.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skeleton = engine::skeleton;

namespace {

// Builds a tutorial overlay from its screen data and runs it until the step is finished through
// FTUEManager. Holes and touch areas are kept apart: a hole is a shape in the stencil that lifts
// the dimming, an area is a record that onTouchBegan tests, so a spot can be lit without taking a
// touch. init adds the widgets first and the board cells after them, because the choice of a
// finger depends on the areas gathered so far. Timers then reveal the content, type the text and
// add the fingers, while the listener made in onEnter decides about each touch.
const engine::Color4F kStencilColour(1, 1, 1, 1);
// Each timer has a key of its own, so stopping the typing with kTypingKey leaves the others
// running.
const char kRevealKey[] = "ftueReveal";
const char kTypingKey[] = "ftueTyping";
const char kDelay2Key[] = "ftueDelay2";
const char kGuideKey[] = "ftueGuide";
const char kPathFingerKey[] = "ftuePathFinger";
// The finger and skip orders count among the children of the content, where the dimming has the
// default order, pictures have 1 and texts 10. The guide order counts inside the guide's layout
// and is not comparable with them.
constexpr int kFingerZOrder = 10;
constexpr int kSkipZOrder = 20;
constexpr int kGuideZOrder = 55;
// A skip button whose picture is missing keeps this size, so it can still be touched.
const engine::Size kSkipFallbackSize(150, 80);

// True ends the whole group, false lets its next step follow. The overlay can be taken down within
// this call, so a caller that still needs the overlay afterwards must retain it first.
void finishStep(bool stop) {
    FTUEManager::getInstance()->finishFTUE(stop);
}

} // namespace

FTLayer* FTLayer::create(const FTUIData& screen) {
    return engine::initOrNull(new FTLayer(), [&](FTLayer* layer) { return layer->init(screen); });
}

bool FTLayer::init(const FTUIData& screen) {
    if (!Layer::init()) return false;
    _typedLabel = nullptr;
    _typedText.clear();
    _typedLength = _typedShown = 0;
    _finishOnRelease = false;
    _touchWhileHidden = false;
    // The overlay works on its own copy, which the timers and touches read long after init has
    // returned.
    _screen = screen;

    // Everything shown lives in the content, so that while hidden nothing shows or takes a
    // touch but the overlay's own listener.
    _content = engine::Node::create();
    _content->setCascadeOpacityEnabled(true);
    addChild(_content);

    // The dimming covers everything except what is drawn into the stencil (the holes).
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The dimming starts at alpha 0, and reveal fades it to the value the screen asks for.
    _dimming = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    _dimming->setCascadeOpacityEnabled(true);
    _clipper = engine::ClippingNode::create();
    _clipper->setInverted(true);
    _clipper->addChild(_dimming);
    _content->addChild(_clipper);
    // Hole shapes use the overlay's own coordinates, the same ones in which the touch areas are
    // stored.
    _stencil = engine::DrawNode::create();

    const auto& widgets = _screen.getWidgets();
    // The guide's form needs exactly one widget, named "Layer". It draws no holes and records no
    // areas, so the dimming covers the whole screen.
    if (widgets.size() == 1 && widgets[0].getFtname() == "Layer") {
        buildGuideLayer(widgets[0]);
    } else {
        buildWidgets();
        // The hint belongs to a dialog that a touch anywhere finishes: flag 1 and no area. At this
        // point only areas from widgets can exist, as board cells are added below. A dialog at
        // (300, 500) puts the hint at (420, 400).
        if (!hasTouchArea() && _screen.getTouchFlag() == 1 && _dialog) {
            auto* hint = engine::Sprite::create(kHintPicture);
            if (hint) {
                hint->setPosition(_dialog->getPosition() + engine::Vec2(120, -100));
                _content->addChild(hint, kFingerZOrder);
            }
        }
        engine::Node* screenNode = nullptr;
        // screenNode is filled in only when a board is found; otherwise both stay null and
        // buildBoardCells does not use the node.
        FTBoardScreen* board = findBoardScreen(&screenNode);
        buildBoardCells(screenNode, board);
    }

    // Every overlay can be left: the skip button ends the rest of the group.
    _skipButton = engine::ui::Button::create(kSkipPicture);
    if (_skipButton) {
        if (_skipButton->getContentSize().width <= 0 || _skipButton->getContentSize().height <= 0) {
            kelvo::log("FTLayer: no picture %s; the skip button keeps a size of its own", kSkipPicture);
            // The widget must stop following its picture's size before a size set by hand can
            // hold.
            _skipButton->ignoreContentAdaptWithSize(false);
            _skipButton->setContentSize(kSkipFallbackSize);
        }
        _skipButton->setPosition(engine::Vec2(75, 120));
        _skipButton->addClickEventListener([](engine::Ref*) { finishStep(true); });
        _content->addChild(_skipButton, kSkipZOrder);
    }

    _clipper->setStencil(_stencil);
    setLocalZOrder(100);
    setCascadeOpacityEnabled(true);
    setOpacity(0);

    // A negative delay counts as none, and the overlay is then revealed within init.
    const float delay = std::max(0.0f, _screen.getDelayTime());
    if (delay > 0) {
        _hidden = true;
        _content->setVisible(false);
        scheduleOnce([this](float) { reveal(); }, delay, kRevealKey);
    } else {
        reveal();
    }
    // The first character comes kTypingStart after the reveal, the others at kTypingInterval. With
    // no delay, a text of 10 characters starts at 0.15 s and is whole at about 0.69 s. The repeat
    // count leaves out the first call, hence the minus one.
    if (_typedLabel)
        schedule([this](float) { typeOneMore(); }, kTypingInterval, kTypingMaxSteps - 1, delay + kTypingStart,
                 kTypingKey);
    // This delay runs beside the first one, not after it. With a delay of 3 s and a second one of
    // 1 s, touches are swallowed for the first second and handled during the next two, although
    // nothing shows yet.
    if (_screen.getDelayTime2() > 0)
        scheduleOnce([this](float) { _touchWhileHidden = true; }, _screen.getDelayTime2(), kDelay2Key);
    return true;
}

// The guide's panel: the layout's text, its "go on" button (finishes the step) and the
// guide character or a picture.
bool FTLayer::buildGuideLayer(const FTWidgetData& widget) {
    engine::Node* layout = engine::LayoutLoader::createNode(kGuideLayout);
    if (!layout) {
        kelvo::log("FTLayer: no %s; the guide's screen shows only the dimming", kGuideLayout);
        return false;
    }
    using engine::ui::Helper;
    engine::Node* panel = Helper::seekNodeByName(layout, "bg");
    if (panel) {
        if (auto* w = dynamic_cast<engine::ui::Widget*>(panel)) w->ignoreContentAdaptWithSize(false);
        panel->setContentSize(engine::Size(widget.getW(), widget.getH()));
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(Helper::seekNodeByName(layout, "txt_ts"))) {
        // The text keeps 100 points less than the panel's width, so that it does not run to the
        // edges.
        text->setTextAreaSize(engine::Size(widget.getW() - 100, 200));
        text->setString(widget.getText());
    }
    if (auto* button = dynamic_cast<engine::ui::Button*>(Helper::seekNodeByName(layout, "btn_zdl"))) {
        const float panelY = panel ? panel->getPositionY() : 0;
        // The button goes 75 points below the panel's height, measured down from the panel's
        // position: a panel at y 600 with height 300 gives 225. Without a panel the measure starts
        // at 0.
        button->setPositionY(panelY - widget.getH() - 75);
        button->addClickEventListener([](engine::Ref*) { finishStep(false); });
    }
    const std::string action = widget.getActionName();
    if (!action.empty()) {
        // The character waits for the same delay as the reveal, so its animation starts when it
        // can be seen. The layout pointer stays valid because the layout becomes a child of the
        // content below and lives as long as the overlay that owns the timer. An action name takes
        // precedence over a picture name.
        scheduleOnce(
            [layout, action](float) {
                auto* guide = skeleton::SkeletonAnimation::createWithJsonFile(kGuideSkeleton, kGuideAtlas, 1);
                if (!guide) return;
                guide->setPosition(action == "xs_trgd" ? engine::Vec2(0, 50) : engine::Vec2(0, -10));
                guide->setAnimation(0, action, true);
                layout->addChild(guide, kGuideZOrder);
            },
            std::max(0.0f, _screen.getDelayTime()), kGuideKey);
    } else if (!widget.getImageName().empty()) {
        // The layout's own figures are hidden, because the picture takes their place.
        for (const char* name : {"cat_hand", "cat"})
            if (engine::Node* cat = Helper::seekNodeByName(layout, name)) cat->setVisible(false);
        auto* picture = engine::Sprite::create("ftue/image/" + widget.getImageName() + ".png");
        if (picture) {
            // With the anchor in the corner, the widget's x and y give the picture's lower left
            // corner, not its centre as for other widgets.
            picture->setAnchorPoint(engine::Vec2(0, 0));
            picture->setPosition(engine::Vec2(widget.getX(), widget.getY()));
            layout->addChild(picture, kGuideZOrder);
        } else {
            kelvo::log("FTLayer: no picture ftue/image/%s.png", widget.getImageName().c_str());
        }
    }
    _content->addChild(layout);
    return true;
}

// Each widget's node, its hole and touch area; a widget whose node cannot be built keeps
// its hole and area.
void FTLayer::buildWidgets() {
    for (const FTWidgetData& widget : _screen.getWidgets()) {
        FTBaseNode* node = FTBaseNode::create(widget);
        if (node) {
            const bool isDialog = widget.getFtname() == "Dialog";
            if (isDialog) node->setTag(kDialogTag);
            if (!widget.getText().empty()) {
                // The order of the widgets matters: a "Text" is put inside a dialog only if that
                // dialog came earlier in the list, and the latest one is used. Its place is then
                // fixed at (100, 0) within the dialog and the widget's own x and y are not used
                // for it. Any other text is placed on the content and shows whole at once.
                if (widget.getFtname() == "Text" && _dialog) {
                    node->setPosition(engine::Vec2(100, 0));
                    _dialog->addChild(node, 10);
                    if (engine::Label* label = node->getLabel()) {
                        if (_typedLabel) completeText(); // an earlier typed text shows whole
                        _typedLabel = label;
                        _typedText = widget.getText();
                        // The length is counted in characters, not bytes, because typeOneMore cuts
                        // by characters. Three characters of three bytes each take 3 steps, not 9,
                        // and no character is split.
                        _typedLength = int(kelvo::utils::getUtf8Length(_typedText.c_str()));
                        _typedShown = 0;
                        label->setString("");
                    }
                } else {
                    _content->addChild(node, 10);
                }
            } else {
                _content->addChild(node, 1);
            }
            if (isDialog) _dialog = node;
        }

        const float x = widget.getX(), y = widget.getY();
        const int touchEnable = int(widget.getTouchEnable());
        // A radius takes precedence over a width and height, even for a "TouchArea". The hole is
        // drawn whatever touchEnable says: 1 also records an area, 3 adds a finger without one.
        // For rectangles the finger's value is 2.
        if (widget.getR() > 0) {
            addCircleHole(x, y, widget.getR());
            // The leading 1 is the gesture flag, so a finger that buildBoardCells later puts on
            // this circle presses and holds.
            if (touchEnable == 1) _circleAreas.push_back({1, widget.getR(), x, y});
            if (touchEnable == 3) scheduleFinger(engine::Vec2(x, y), widget.getLongClicked());
        } else if (widget.getFtname() == "TouchArea" && (widget.getW() > 0 || widget.getH() > 0)) {
            // The widget's x and y are the centre of the rectangle: (200, 300) with a size of 100
            // x 60 gives the origin (150, 270).
            const engine::Rect rect(x - widget.getW() / 2, y - widget.getH() / 2, widget.getW(), widget.getH());
            addRectHole(rect);
            if (touchEnable == 1) _rectAreas.push_back({widget.getLongClicked(), rect});
            if (touchEnable == 2) scheduleFinger(engine::Vec2(x, y), widget.getLongClicked());
        }
    }
}

// The level screen under the overlay, told by what it is.
FTBoardScreen* FTLayer::findBoardScreen(engine::Node** node) const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Only direct children of the running scene are looked at, and the first match wins. The node
    // is returned beside the interface because FTBoardScreen itself has no way to convert
    // coordinates.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* board = dynamic_cast<FTBoardScreen*>(child)) {
            *node = child;
            return board;
        }
    }
    return nullptr;
}

void FTLayer::buildBoardCells(engine::Node* screenNode, FTBoardScreen* board) {
    if (board) {
        // The holes follow the board's scale: at 0.8 a side is 72 points, so a cell centred at
        // (360, 500) gets a square with its origin at (324, 464).
        const float side = kCellSide * board->getFTBoardScale();
        for (const FTUIData::TouchCell& cell : _screen.getTouchMap()) {
            const engine::Vec2 at(cell.ix, cell.iy);
            if (!board->hasFTBoardCell(at)) {
                kelvo::log("FTLayer: step %d names the cell (%g, %g), which the board lacks; it is left out",
                           _screen.getID(), cell.ix, cell.iy);
                continue;
            }
            // The overlay sits at the scene's origin: its points are world points.
            const engine::Vec2 centre = screenNode->convertToWorldSpace(board->getFTCellCentre(at));
            const engine::Rect square(centre.x - side / 2, centre.y - side / 2, side, side);
            addRectHole(square);
            // A cell with touchEnable 0 is lit but takes no touch. The others also join the
            // finger's path in the order of the touch map, which sets the direction of the swipe.
            if (cell.touchEnable != 0) {
                _rectAreas.push_back({0, square});
                _fingerPath.push_back(centre);
            }
        }
    } else if (!_screen.getTouchMap().empty()) {
        kelvo::log("FTLayer: step %d opens board cells, but no board is on the screen", _screen.getID());
    }
    // Without a board, a single area shows clearly where to touch and gets a finger, with the
    // gesture its flag asks for. With two or more areas no finger is added here.
    if (!board && _rectAreas.size() + _circleAreas.size() == 1) {
        if (!_rectAreas.empty()) {
            const RectArea& area = _rectAreas.front();
            scheduleFinger(engine::Vec2(area.rect.getMidX(), area.rect.getMidY()), area.flag);
        } else {
            const CircleArea& area = _circleAreas.front();
            scheduleFinger(engine::Vec2(area.x, area.y), area.flag);
        }
    }
    if (!_fingerPath.empty()) schedulePathFinger();
}

void FTLayer::addCircleHole(float x, float y, float radius) {
    std::vector<engine::Vec2> points;
    points.reserve(180);
    // The circle is a polygon with a corner every 2 degrees. For radius 100, i = 45 is 90 degrees
    // and gives the point (x, y + 100).
    for (int i = 0; i < 180; ++i) {
        const float angle = float(i * 2) * float(M_PI) / 180.0f;
        points.emplace_back(x + radius * std::cos(angle), y + radius * std::sin(angle));
    }
    _stencil->drawSolidPoly(points.data(), (unsigned int)points.size(), kStencilColour);
}

void FTLayer::addRectHole(const engine::Rect& rect) {
    // The draw call takes two opposite corners, not an origin and a size: (150, 270) with 100 x 60
    // ends at (250, 330).
    _stencil->drawSolidRect(rect.origin, engine::Vec2(rect.getMaxX(), rect.getMaxY()), kStencilColour);
}

engine::Node* FTLayer::addFinger(const engine::Vec2& point) {
    auto* finger = skeleton::SkeletonAnimation::createWithJsonFile(kFingerSkeleton, kFingerAtlas, 1);
    if (!finger) return nullptr;
    finger->setPosition(point);
    // Fingers go under the content, so they are hidden and faded together with it. _fingers only
    // lists them and does not own them.
    _content->addChild(finger, kFingerZOrder);
    _fingers.push_back(finger);
    return finger;
}

// A finger at a point: press and hold (flag 1) or a tap.
void FTLayer::scheduleFinger(const engine::Vec2& point, int flag) {
    char key[32];
    // Several fingers can wait at the same time, so each timer needs a different key; the counter
    // supplies it.
    snprintf(key, sizeof key, "ftueFinger%d", _fingerCount++);
    scheduleOnce(
        [this, point, flag](float) {
            auto* finger = dynamic_cast<skeleton::SkeletonAnimation*>(addFinger(point));
            if (!finger) return;
            if (flag == 1) {
                // The press plays once, and the queued loop then holds the finger down for as long
                // as the overlay stays.
                finger->setAnimation(0, "ya_start", false);
                finger->addAnimation(0, "ya_Loop", true);
            } else {
                finger->setAnimation(0, "dian", true);
            }
        },
        std::max(0.0f, _screen.getDelayTime()), key);
}

// The finger over the board's open cells: a tap on one cell, a swipe from the first cell
// toward the second.
void FTLayer::schedulePathFinger() {
    scheduleOnce(
        [this](float) {
            auto* finger = dynamic_cast<skeleton::SkeletonAnimation*>(addFinger(_fingerPath.front()));
            if (!finger) return;
            if (_fingerPath.size() == 1) {
                finger->setAnimation(0, "dian", true);
                return;
            }
            // Only the first two points set the direction, and a horizontal difference decides
            // before a vertical one. From (100, 300) to (190, 300) plays "yi_you"; a diagonal pair
            // also plays a sideways swipe. Two equal points leave the finger without an animation.
            const engine::Vec2 from = _fingerPath[0], to = _fingerPath[1];
            const char* name = to.x > from.x   ? "yi_you"
                               : to.x < from.x ? "yi_zuo"
                               : to.y > from.y ? "yi_shang"
                               : to.y < from.y ? "yi_xia"
                                               : nullptr;
            if (name) finger->setAnimation(0, name, true);
        },
        std::max(0.0f, _screen.getDelayTime()), kPathFingerKey);
}

void FTLayer::reveal() {
    // Touches are handled from the start of the fade, not from its end.
    _hidden = false;
    _content->setVisible(true);
    // The clamp must come before the cast, since a byte would wrap: 300 would become 44, a faint
    // dimming instead of a full one.
    const uint8_t alph = uint8_t(std::clamp(_screen.getAlph(), 0, 255));
    _dimming->runAction(engine::EaseIn::create(engine::FadeTo::create(0.25f, alph), 1.2f));
    runAction(engine::EaseIn::create(engine::FadeTo::create(0.28f, 255), 1.2f));
}

void FTLayer::typeOneMore() {
    // The timer may still fire after the text has been completed or when it is empty; it then
    // stops itself here.
    if (!_typedLabel || _typedShown >= _typedLength) {
        unschedule(kTypingKey);
        return;
    }
    ++_typedShown;
    _typedLabel->setString(kelvo::utils::subUtfString(_typedText.c_str(), 0, unsigned(_typedShown)));
    if (_typedShown >= _typedLength) unschedule(kTypingKey);
}

void FTLayer::completeText() {
    // The timer is stopped first, so it cannot shorten the text again. Setting the shown count to
    // the full length is what makes isTyping false.
    unschedule(kTypingKey);
    if (!_typedLabel) return;
    _typedShown = _typedLength;
    _typedLabel->setString(_typedText);
}

void FTLayer::onEnter() {
    Layer::onEnter();
    // The listener exists from onEnter to onExit. The check keeps a repeated onEnter from adding a
    // second one, and the retain keeps the pointer valid until onExit releases it.
    if (!_listener) {
        _listener = engine::EventListenerTouchOneByOne::create();
        _listener->retain();
        // With swallowing on, the result of onTouchBegan decides who gets the touch: true keeps it
        // here, false lets it go on to the listeners below.
        _listener->setSwallowTouches(true);
        _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
        _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { TouchListener::onTouchMoved(t, e); };
        _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        _listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { TouchListener::ontouchCancelled(t, e); };
        // Priority follows the drawing order, so the skip button and the guide's button, drawn
        // above the overlay, get their touches before this listener does.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener,
                                                                                                     this);
    }
}

void FTLayer::onExit() {
    if (_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
        _listener = nullptr;
    }
    Layer::onExit();
}

bool FTLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A cancelled touch does not pass through onTouchEnded, so a mark it left behind is dropped
    // when the next touch begins.
    _finishOnRelease = false;
    if (_hidden && !_touchWhileHidden) return true;
    if (isTyping()) {
        completeText();
        // With a touch area, the touch that completes the text is also tested below, so one tap
        // can do both.
        if (!hasTouchArea()) return true;
    }
    if (_screen.getTouchFlag() == 0) {
        // Finishing takes this overlay down; it lives until the dispatch is over.
        retain();
        finishStep(false);
        autorelease();
        return false;
    }
    // Areas are stored in the overlay's coordinates, so the touch is converted before it is
    // compared.
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    bool inside = false;
    for (const RectArea& area : _rectAreas) inside = inside || area.rect.containsPoint(p);
    for (const CircleArea& area : _circleAreas)
        inside = inside || p.distance(engine::Vec2(area.x, area.y)) <= area.radius;
    if (inside) {
        if (_screen.getTouchFlag() != 1) return false;
        _finishOnRelease = true;
        return true;
    }
    if (!hasTouchArea() && _screen.getTouchFlag() == 1) _finishOnRelease = true;
    return true;
}

void FTLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    // The position is not tested again: a touch that began in the right place finishes the step
    // wherever it is released.
    if (!_finishOnRelease) return;
    _finishOnRelease = false;
    retain();
    finishStep(false);
    autorelease();
}
