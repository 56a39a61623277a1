/*
 * Keeps an ordered list of item widgets in step with the children of the scroll view's inner
 * container and places them along one axis. Inserting, adding and removing change both _items and
 * the node tree, then call refreshView, which sizes the inner container from the items and
 * positions them. Touches reported by descendants are mapped back to the item holding them, to
 * record the selected index and call the list callback. _items holds plain pointers, so an entry
 * must be gone from it before the layout runs again after its node is removed.
 */
#include "platform/engine/ui/ListView.h"

#include "platform/engine/ui/UIHelper.h"

#include <algorithm>

namespace engine {
namespace ui {

ListView* ListView::create() {
    return initOrNull(new ListView(), [](ListView* l) { return l->init(); });
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

ListView::~ListView() {
    safeRelease(_model);
}

void ListView::setDirection(Direction direction) {
    // A list runs along one axis.
    if (direction == Direction::BOTH || direction == Direction::NONE) direction = Direction::VERTICAL;
    ScrollView::setDirection(direction);
    // Gravity aligns across the list's axis, so a value belonging to the other axis is swapped for
    // the centre one: TOP becomes CENTER_HORIZONTAL in a vertical list, while LEFT stays.
    if (direction == Direction::VERTICAL &&
        (_gravity == Gravity::TOP || _gravity == Gravity::BOTTOM || _gravity == Gravity::CENTER_VERTICAL))
        _gravity = Gravity::CENTER_HORIZONTAL;
    if (direction == Direction::HORIZONTAL &&
        (_gravity == Gravity::LEFT || _gravity == Gravity::RIGHT || _gravity == Gravity::CENTER_HORIZONTAL))
        _gravity = Gravity::CENTER_VERTICAL;
    refreshView();
}

void ListView::setItemModel(Widget* model) {
    setRetained(_model, model);
}

void ListView::pushBackDefaultItem() {
    // Without a model nothing is added.
    if (_model) pushBackCustomItem(_model->clone());
}

void ListView::insertDefaultItem(int index) {
    if (_model) insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<int>(_items.size()));
}

void ListView::insertCustomItem(Widget* item, int index) {
    // A widget that still has a parent is refused, so moving an item means removing it from its
    // old place first.
    if (!item || item->getParent()) return;
    // Out-of-range indexes are clamped: with 3 items, -2 becomes 0 and 7 becomes 3, the end.
    if (index < 0) index = 0;
    if (static_cast<size_t>(index) > _items.size()) index = static_cast<int>(_items.size());
    // Listed before it joins the tree, so that if the call below came back through this class's
    // addChild, getIndex would find the item and not append it twice.
    _items.insert(_items.begin() + index, item);
    ScrollView::addChild(item, item->getLocalZOrder(), item->getTag());
    refreshView();
}

void ListView::removeLastItem() {
    // On an empty list the index is -1, for which getItem gives null and nothing is removed.
    removeItem(static_cast<int>(_items.size()) - 1);
}

void ListView::removeItem(int index) {
    // Goes through removeChild so that _items, the selection and the layout change together.
    if (Widget* item = getItem(index)) removeChild(item, true);
}

void ListView::removeAllItems() {
    removeAllChildrenWithCleanup(true);
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _items.size()) return nullptr;
    return _items[index];
}

int ListView::getIndex(Widget* item) const {
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
}

Widget* ListView::getItemByTag(int tag) const {
    for (Widget* item : _items)
        if (item->getTag() == tag) return item;
    return nullptr;
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    refreshView();
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    refreshView();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    refreshView();
}

void ListView::refreshView() {
    // A size change made during the layout can call refreshView again; the flag turns that nested
    // call away.
    if (!_innerContainer || _refreshing) return;
    _refreshing = true;
    const bool vertical = _direction != Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        const Size& s = _items[i]->getContentSize();
        total += vertical ? s.height * _items[i]->getScaleY() : s.width * _items[i]->getScaleX();
        // The margin lies only between items: three items 40 high with a margin of 10 total 140.
        if (i + 1 < _items.size()) total += _itemsMargin;
    }
    if (vertical)
        setInnerContainerSize(Size(_contentSize.width, total));
    else
        setInnerContainerSize(Size(total, _contentSize.height));
    // Read back, so the items are placed by the size the container really has.
    const Size inner = getInnerContainerSize();
    // Invariant: `edge` is where the next item begins (its top, or its left side).
    float edge = vertical ? inner.height : 0;
    for (Widget* item : _items) {
        const Size s(item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY());
        const Vec2& a = item->getAnchorPoint();
        Vec2 p;
        if (vertical) {
            // Y grows upwards, so the edge moves down from the top: with inner height 140, item
            // height 40, anchor 0.5 and margin 10, the first item gets y = 120 and the next edge
            // is 90.
            p.y = edge - s.height + a.y * s.height;
            edge -= s.height + _itemsMargin;
            // The anchor is allowed for so that the item's side touches the container's: width 50
            // with anchor 0.5 in a width of 200 gives x = 175 for RIGHT. Gravities not named here
            // centre the item.
            if (_gravity == Gravity::LEFT)
                p.x = a.x * s.width;
            else if (_gravity == Gravity::RIGHT)
                p.x = inner.width - (1 - a.x) * s.width;
            else
                p.x = inner.width / 2 + (a.x - 0.5f) * s.width;
        } else {
            // X grows to the right: items 60 wide with a margin of 10 begin at 0, 70 and 140.
            p.x = edge + a.x * s.width;
            edge += s.width + _itemsMargin;
            if (_gravity == Gravity::BOTTOM)
                p.y = a.y * s.height;
            else if (_gravity == Gravity::TOP)
                p.y = inner.height - (1 - a.y) * s.height;
            else
                p.y = inner.height / 2 + (a.y - 0.5f) * s.height;
        }
        item->setPosition(p);
    }
    _refreshing = false;
}

// --- Children are items -------------------------------------------------------------------------

void ListView::addChild(Node* child, int localZOrder, int tag) {
    ScrollView::addChild(child, localZOrder, tag);
    auto* w = dynamic_cast<Widget*>(child);
    // Only a widget that landed in the inner container is an item, and one already listed is not
    // listed twice.
    if (w && w->getParent() == _innerContainer && getIndex(w) < 0) {
        _items.push_back(w);
        refreshView();
    }
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    // The child's own tag is passed on, so adding by name keeps it.
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ListView::removeChild(Node* child, bool cleanup) {
    auto* w = dynamic_cast<Widget*>(child);
    int index = w ? getIndex(w) : -1;
    if (index >= 0) {
        // Erased before the base call, which may destroy the child; the refreshView at the end
        // would otherwise read a dead pointer.
        _items.erase(_items.begin() + index);
        if (_curSelectedIndex == index) _curSelectedIndex = -1;
    }
    ScrollView::removeChild(child, cleanup);
    refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    _items.clear();
    _curSelectedIndex = -1;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

Widget* ListView::itemOf(Widget* descendant) const {
    // Climbs until it meets a direct child of the inner container, so a button inside a row leads
    // to the row, and a row leads to itself. A sender outside the container gives null.
    for (Node* n = descendant; n; n = n->getParent())
        if (n->getParent() == _innerContainer) return dynamic_cast<Widget*>(n);
    return nullptr;
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    ScrollView::interceptTouchEvent(type, sender, touch);
    // A touch on the list's own background belongs to no item.
    if (sender == this) return;
    if (type == TouchEventType::BEGAN) {
        if (Widget* item = itemOf(sender)) {
            // Stored before the callback runs, so the callback can read it with
            // getCurSelectedIndex.
            _curSelectedIndex = getIndex(item);
            if (_listViewCallback) _listViewCallback(this, EventType::ON_SELECTED_ITEM_START);
        }
    } else if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) {
        if (itemOf(sender) && _listViewCallback) _listViewCallback(this, EventType::ON_SELECTED_ITEM_END);
    }
}

// --- Clone -------------------------------------------------------------------------------------

void ListView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* l = dynamic_cast<ListView*>(model);
    if (!l) return;
    // The copy refers to the same model widget; the model itself is not cloned.
    setItemModel(l->_model);
    _gravity = l->_gravity;
    _itemsMargin = l->_itemsMargin;
    _listViewCallback = l->_listViewCallback;
}

void ListView::copyClonedWidgetChildren(Widget* model) {
    auto* l = dynamic_cast<ListView*>(model);
    if (!l) return;
    // Cloned in list order through the normal insert path, which fills _items along with the tree.
    for (Widget* item : l->_items) pushBackCustomItem(item->clone());
}

} // namespace ui
} // namespace engine
