// The item bag: its grid of owned items and the detail with the use button.
#include "screens/BagLayer.h"

#include "foundation/ConfigManage.h"
#include "foundation/ItemHelper.h"
#include "foundation/UITips.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/Text.h"
#include "screens/KeepAlive.h"
#include "screens/ScreenWidgets.h"

#include <algorithm>
#include <vector>

using namespace engine;
using W = ScreenWidgets;

namespace {
// The detail posts this name and the bag observes it, so adding, removing and posting must all use
// the same constant.
const char kUsedNotice[] = "MSG_USE_ITEM";
constexpr float kRowWidth = 518, kRowHeight = 145;
// The grid shows at least four full rows, empty cells included.
constexpr int kMinSlots = 16, kPerRow = 4;
} // namespace

BagLayer::BagLayer() {
    setShowColorBack(true);
}

// A bag made and dropped without entering the stage leaves no observer behind.
BagLayer::~BagLayer() {
    if (_observing) NotificationCenter::getInstance()->removeObserver(this, kUsedNotice);
}

BagLayer* BagLayer::create() {
    return initOrNull(new BagLayer(), [](BagLayer* l) { return l->init(); });
}

bool BagLayer::init() {
    if (!Layer::init()) return false;
    initUI();
    NotificationCenter::getInstance()->addObserver(this, &BagLayer::msgUseItem, kUsedNotice);
    _observing = true;
    return true;
}

void BagLayer::onExit() {
    if (_observing) NotificationCenter::getInstance()->removeObserver(this, kUsedNotice);
    // Clearing the flag keeps the destructor from removing the observer a second time.
    _observing = false;
    UIBaseLayer::onExit();
}

void BagLayer::initUI() {
    ui::Layout* root = UITips::loadCsbFile("ui/bb.csb");
    // Without its layout the bag still opens, but `_list` stays null and updateItems returns at
    // once.
    if (!root) return;
    addChild(root);
    UITips::widgetRunOpenAction(root);
    W::setOutline(W::findNode(root, "bt"), "Label_46", Color4B(168, 82, 30, 255), 3);
    W::onClick(root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    _list = W::find<ui::ListView>(root, "qy");
    updateItems();
}

void BagLayer::updateItems() {
    if (!_list) return;
    // The grid is rebuilt from nothing each time, so counts and order always match the current
    // items. If the cell layout then fails to load, the list stays empty.
    _list->removeAllItems();
    ui::Layout* model = UITips::loadCsbFile("ui/bb_cell.csb");
    if (!model) return;
    ConfigItemBag* table = ConfigManage::getInstance()->getItemBag();
    // With a usable count of 18 there are 18 slots in 5 rows, the last holding 2 cells; a count of
    // 10 still gives 16.
    const int slots = std::max(kMinSlots, table->getUsableCounts());
    std::vector<T_ITEM_BAG> shown;
    // Coins and items the player has none of are left out, so the owned items fill the first slots
    // without gaps.
    for (const T_ITEM_BAG& item : table->getItems())
        if (item.getItemId() != ITEM_ID_COIN && ItemHelper::getItemCountByID(item.getItemId()) > 0) shown.push_back(item);

    for (int first = 0; first < slots; first += kPerRow) {
        auto* row = ui::Widget::create();
        row->setContentSize(Size(kRowWidth, kRowHeight));
        for (int column = 0; column < kPerRow && first + column < slots; ++column) {
            const int slot = first + column;
            // The cell layout is loaded once and cloned for each slot.
            auto* cell = dynamic_cast<ui::Widget*>(model->clone());
            // Columns are a quarter of the row apart, 129.5, after a margin of 8: column 2 starts
            // at 267.
            cell->setPosition(8 + kRowWidth * 0.25f * static_cast<float>(column), 0);
            row->addChild(cell);
            Node* image = W::findNode(cell, "img_dj");
            if (slot < static_cast<int>(shown.size())) {
                const T_ITEM_BAG item = shown[slot];
                W::setImage(cell, "img_dj", W::toolPicture(item.getItemId()));
                W::setText(image, "txt_sl", W::slashCount(ItemHelper::getItemCountByID(item.getItemId())));
                // The item is captured by value because `shown` ends with this method, while the
                // click can come much later.
                W::onClick(cell, [this, cell, item](Ref*) { openDetail(cell, item); });
            } else if (image) {
                image->setVisible(false); // its count goes with it
            }
        }
        _list->pushBackCustomItem(row);
    }
}

void BagLayer::msgUseItem(Ref*) {
    updateItems();
}

void BagLayer::openDetail(ui::Widget* cell, const T_ITEM_BAG& item) {
    BagItemDetail* detail = BagItemDetail::create();
    if (!detail) return;
    detail->setAnchorPoint(Vec2(1, 1));
    Node* image = W::findNode(cell, "img_dj");
    // A node's position is measured in its parent's space, so the parent does the conversion.
    const Vec2 world = image ? image->getParent()->convertToWorldSpace(image->getPosition()) : cell->convertToWorldSpace(Vec2());
    const Vec2 inList = _list->convertToNodeSpace(world);
    const Vec2 p = convertToNodeSpace(_list->convertToWorldSpace(inList));
    const float width = detail->getContentSize().width;
    const float right = Director::getInstance()->getWinSize().width - width;
    // Half a cell, 64.75, is added to centre the detail on the cell, then x is held between 0 and
    // `right`. With a 300 wide detail in a 960 wide window, p.x = 800 gives 714.75, cut to 660,
    // and p.x = 20 gives -65.25, raised to 0.
    const float x = std::min(std::max(p.x + kRowWidth * 0.125f - width * 0.5f, 0.f), right);
    detail->setPosition(x, p.y);
    detail->setInfo(item);
    addChild(detail);
}

// --- The detail ----------------------------------------------------------------------------

BagItemDetail::BagItemDetail() {
    setShowColorBack(true);
}

BagItemDetail* BagItemDetail::create() {
    return initOrNull(new BagItemDetail(), [](BagItemDetail* l) { return l->init(); });
}

bool BagItemDetail::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/bb_tk.csb");
    if (_root) {
        addChild(_root);
        // openDetail reads this width to keep the detail inside the window.
        setContentSize(_root->getContentSize());
    }
    setShowColorBack(false);
    setTouchMode(TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    return true;
}

bool BagItemDetail::onTouchBegan(Touch*, Event*) {
    // Claims a touch wherever it lands, so that onTouchEnded follows and closes the detail; a tap
    // outside it works as well.
    return true;
}

void BagItemDetail::onTouchEnded(Touch*, Event*) {
    if (getParent()) removeFromParent();
}

void BagItemDetail::setInfo(T_ITEM_BAG item) {
    // Kept for onClickUse, which runs after this call has returned.
    _item = item;
    W::setOutline(_root, "txt_dj", Color4B(168, 82, 30, 255), 2);
    W::setText(_root, "txt_dj", item.getName());
    W::setText(_root, "txt_sm", item.getDescription());
    W::setOutline(W::findNode(_root, "Button_sy"), "Label_5", Color4B(50, 167, 5, 255), 3);
    if (item.getUsable() != 0) {
        W::onClick(_root, "Button_sy", [this](Ref* sender) { onClickUse(sender); });
        return;
    }
    // An item that cannot be used has its button hidden, and the texts move down. The shifts are
    // relative to the current positions, so calling this twice on one detail would move them
    // twice.
    if (Node* description = W::findNode(_root, "txt_sm")) description->setPositionY(description->getPositionY() - 50);
    if (Node* name = W::findNode(_root, "txt_dj")) name->setPositionY(name->getPositionY() - 30);
    W::setVisible(_root, "Button_sy", false);
}

void BagItemDetail::onClickUse(Ref*) {
    // Removing the detail may drop its last reference while its own button callback is still
    // running; this holds it until the method returns.
    KeepAlive hold(this);
    if (ConfigManage::getInstance()->getItemBag()->useItem(_item)) {
        NotificationCenter::getInstance()->postNotification(kUsedNotice);
        // The notice goes out first, so the bag redraws its counts in either case. Using one of 3
        // leaves 2 and the detail stays open for another; using the last one, or a failed use,
        // closes it.
        if (ItemHelper::getItemCountByID(_item.getItemId()) > 0) return;
    }
    if (getParent()) removeFromParent();
}
