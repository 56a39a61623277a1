// The editor's list view (engine::ui::ListView): a scroll view whose items stand in one
// column (vertical, the first at the top) or one row (horizontal, the first at the left),
// separated by the items margin and aligned by the gravity. The inner container grows with
// the items; the layout is redone at once whenever items change.
//
//   list->pushBackCustomItem(row);          // at the end
//   list->insertCustomItem(row, 0);         // at the front
//   list->removeItem(2);
//   ui::Widget* row = list->getItem(0);
#pragma once

#include "platform/engine/ui/ScrollView.h"

#include <functional>
#include <vector>

namespace engine {
namespace ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ccListViewCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    bool init() override;
    ~ListView() override;

    void setDirection(Direction direction) override;
    // The model `pushBackDefaultItem` clones.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return _model; }
    void pushBackDefaultItem();
    void insertDefaultItem(int index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, int index);
    void removeLastItem();
    void removeItem(int index);
    void removeAllItems();
    // Null for an index out of range.
    Widget* getItem(int index) const;
    const std::vector<Widget*>& getItems() const { return _items; }
    // -1 when the widget is not an item.
    int getIndex(Widget* item) const;
    // The first item with the tag (items are the inner container's children).
    Widget* getItemByTag(int tag) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    // Lays the items out again (done by every change above).
    void refreshView();
    void forceDoLayout() { refreshView(); }
    void doLayout() override { refreshView(); }

    int getCurSelectedIndex() const { return _curSelectedIndex; }
    void addEventListener(const ccListViewCallback& callback) { _listViewCallback = callback; }
    using ScrollView::addEventListener;

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using ScrollView::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    const char* kind() const override { return "ListView"; }

protected:
    ListView() = default;
    UI_CLONE_INSTANCE(ListView)
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void onSizeChanged() override;
    Widget* itemOf(Widget* descendant) const;

    std::vector<Widget*> _items; // the inner container's widget children, in list order
    Widget* _model = nullptr;
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
    float _itemsMargin = 0;
    int _curSelectedIndex = -1;
    ccListViewCallback _listViewCallback;
    bool _refreshing = false;
};

} // namespace ui
} // namespace engine
