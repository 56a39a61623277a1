// The goal widget: its set-up, its count and the flights into it.
#include "level/Customer.h"

#include "board/ObjectHelper.h"
#include "foundation/BaseLevelInfo.h"
#include "foundation/GameConstants.h"
#include "foundation/UITips.h"
#include "platform/engine/ui/Layout.h"
#include "level/LevelUi.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/TextAtlas.h"

using namespace engine;

// Shows one goal with its picture and remaining count, and animates collected items flying into
// it. The removal methods lower _counts at once and send a picture towards destination(); when it
// lands, setCounts() brings the label up to date and adds the tick at zero. Code that reads the
// count therefore sees the new value before the player does. Flying pictures hang on the widget's
// grandparent, and without that node or a picture the label changes immediately.
Customer* Customer::create(BaseLevelInfo* level, const std::string& name) {
    return initOrNull(new Customer(), [&](Customer* c) { return c->init(level, name); });
}

bool Customer::init(BaseLevelInfo* level, const std::string& name) {
    _layout = UITips::loadCsbFile("ui/GameCustomer.csb");
    if (_layout) {
        _size = _layout->getContentSize();
        setContentSize(_size);
        addChild(_layout);
    }
    _mode = level ? level->getLevelModeType() : 0;
    const std::string converted = ObjectHelper::objectTypeOfName(name);
    // Just these modes build a type name from the given name; in the others _typeName keeps its
    // initial value.
    if (_mode == LEVEL_MODE_ORDER || _mode == LEVEL_MODE_BOSS || _mode == LEVEL_MODE_SNAKE)
        _typeName = converted;
    else if (_mode == LEVEL_MODE_ICE_CANDY)
        _typeName = "images/" + converted + ".png";
    _tile = TileType(_typeName);
    if (!Node::init()) return false;

    _countLabel = LevelUi::find<ui::TextAtlas>(_layout, "AtlasLabel_sl");
    Node* slot = LevelUi::find<Node>(_layout, "ImgTarget");
    _picture = ObjectHelper::getObjectSpByType(_typeName);
    if (_picture && slot) {
        slot->setVisible(false);
        _picture->setPosition(slot->getPosition());
        const float height = _picture->getContentSize().height;
        // Fits the picture to the slot's displayed height: a slot 80 high at scale 0.5 and a
        // picture 100 high give 0.4. A picture of height 0 keeps its scale, which avoids dividing
        // by zero.
        if (height > 0) _picture->setScale(slot->getContentSize().height * slot->getScaleY() / height);
        _picture->setName(_typeName);
        slot->getParent()->addChild(_picture, 1);
    } else if (_picture && _layout) {
        _picture->setName(_typeName);
        _layout->addChild(_picture, 1);
    }
    // Without a picture the slot stays as the layout has it and items fly to it.
    return true;
}

Vec2 Customer::destination() const {
    // The position is converted through the parent because a node's position is relative to its
    // parent. The picture comes first, then the layout's slot, and last the middle of the widget.
    if (_picture && _picture->getParent()) return _picture->getParent()->convertToWorldSpace(_picture->getPosition());
    if (Node* slot = LevelUi::find<Node>(_layout, "ImgTarget")) return slot->getParent()->convertToWorldSpace(slot->getPosition());
    return convertToWorldSpace(Vec2(_size.width / 2, _size.height / 2));
}

void Customer::setCounts(int n) {
    // _max keeps the largest count ever passed in, so falling counts do not lower it.
    _max = std::max(_max, n);
    _counts = n < 0 ? 0 : n;
    LevelUi::setText(_countLabel, "/" + std::to_string(_counts));
    // The name lookup prevents a second tick when several pictures land after the count has
    // reached 0.
    if (_counts == 0 && !getChildByName("collect_ok")) {
        if (_countLabel) _countLabel->setVisible(false);
        if (Sprite* tick = Sprite::create("GUI/game/gou.png")) {
            tick->setPosition(20 + getContentSize().width / 2, 20);
            addChild(tick, 2, "collect_ok");
        }
    }
}

bool Customer::removeEle(const Vec2& from, int count, const std::string& name) {
    // A goal for any potion or any special effect has no single picture, so the collected item's
    // own name decides what flies. Other goals use their own type.
    const std::string picture = _typeName == potionType || _typeName == specialEffectType ? name : _typeName;
    removeDest(picture, count, destination(), from);
    return true;
}

void Customer::removeDest(std::string name, int count, const Vec2& to, const Vec2& from) {
    // May go below 0 when more is collected than needed; setCounts() brings it back to 0 when the
    // picture lands.
    _counts -= count;
    Node* hud = getParent() ? getParent()->getParent() : nullptr;
    Sprite* flyer = nullptr;
    // A name containing "hide" is used as an image path, while other names are looked up as item
    // types.
    if (name.find("hide") != std::string::npos) {
        flyer = Sprite::create(name);
        if (flyer) {
            flyer->runAction(FadeTo::create(0.6f, 255));
            flyer->runAction(ScaleTo::create(0.45f, 1.2f));
        }
    } else {
        flyer = ObjectHelper::getObjectSpByType(name);
    }
    if (!flyer || !hud) {
        // Nothing to fly: the count shows at once.
        setCounts(_counts);
        return;
    }
    flyer->setScale((_picture ? _picture->getScale() : 1.0f) * 1.2f);
    const Vec2 bend = from + Vec2(50, 50);
    // A path of 450 units from the bend takes 450 / 500 + 0.1 = 1 second.
    const float t = to.distance(bend) / 500 + 0.1f;
    PointArray* path = PointArray::create(3);
    path->addControlPoint(from);
    path->addControlPoint(bend);
    path->addControlPoint(to);
    flyer->setPosition(from);
    // The landing passes the current _counts, not the value at take-off: with 5 left and two
    // single items in flight, the first landing already shows 3. The widget must outlive the
    // flight, because the callback uses it and the picture is not its child.
    flyer->runAction(Spawn::create(
        Sequence::create(CardinalSplineTo::create(t, path, 0), CallFunc::create([this] { setCounts(_counts); }),
                         RemoveSelf::create(), nullptr),
        RotateBy::create(t, -360), nullptr));
    hud->addChild(flyer, 20);
}

void Customer::removeOneIce(std::string name, const Vec2&, const Vec2& from) {
    const Vec2 to = destination();
    Sprite* flyer = nullptr;
    // A frame already in the cache is preferred; otherwise the name is loaded as a file.
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name + ".png"))
        flyer = Sprite::createWithSpriteFrameName(name + ".png");
    else
        flyer = Sprite::create(name);
    _counts -= 1;
    Node* hud = getParent() ? getParent()->getParent() : nullptr;
    if (!flyer || !hud) {
        setCounts(_counts);
        return;
    }
    const float start = 7.0f / 9.0f;
    flyer->setPosition(from);
    flyer->setScale(start);
    const float goal = _picture ? _picture->getContentSize().width * _picture->getScaleX() : 0;
    const float own = flyer->getContentSize().width * start;
    // Ends with the flyer 1.2 times as wide as the goal picture. For a flyer 90 wide, own is 70;
    // with a goal width of 42 the scale is 42 / 70 * 1.2 * 7 / 9 = 0.56, or 50.4 wide. If either
    // width is 0, the start scale is kept.
    const float last = own > 0 && goal > 0 ? goal / own * 1.2f * start : start;
    auto at = [&from](float dx, float dy) { return from + Vec2(dx, dy); };
    // Runs beside the movement below and must be the longer of the two, because it ends by
    // removing the flyer. The scaling takes 2.05 seconds and the movement 1.95, so the last 0.1
    // seconds of scaling happen at the goal.
    flyer->runAction(Sequence::create(ScaleTo::create(0.2f, 0.16333f), ScaleTo::create(0.2f, 0.82444f),
                                      ScaleTo::create(0.15f, 0.67667f, 0.80889f), ScaleTo::create(0.15f, 0.82444f, 0.73111f),
                                      ScaleTo::create(0.15f, 0.77778f, 0.82444f), ScaleTo::create(0.1f, 0.77778f),
                                      ScaleTo::create(0.7f, 0.77778f), ScaleTo::create(0.3f, 0.77778f),
                                      ScaleTo::create(0.1f, last), CallFunc::create([this] { setCounts(_counts); }),
                                      RemoveSelf::create(), nullptr));
    // The targets are absolute positions worked out from the start point while the sequence is
    // built, so the reference held by the helper is not used after this method returns.
    flyer->runAction(Sequence::create(MoveTo::create(0.2f, at(-16.45f, -16.2f)), MoveTo::create(0.2f, at(0, 64.07f)),
                                      MoveTo::create(0.15f, at(15.29f, 1.66f)), MoveTo::create(0.15f, at(13.79f, -0.8f)),
                                      MoveTo::create(0.15f, at(13.79f, 3)), MoveTo::create(0.1f, at(13.79f, -0.8f)),
                                      MoveTo::create(0.7f, at(13.79f, -0.8f)), MoveTo::create(0.3f, to), nullptr));
    hud->addChild(flyer, 20);
}
