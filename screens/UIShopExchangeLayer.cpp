// The tool purchase popup: its price, its count and the purchase.
#include "screens/UIShopExchangeLayer.h"

#include "foundation/CSVParser.h"
#include "foundation/CUserInfo.h"
#include "foundation/Services.h"
#include "foundation/Strings.h"
#include "foundation/UITips.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/ui/Layout.h"
#include "screens/KeepAlive.h"
#include "screens/ScreenWidgets.h"
#include "services/game/EventDataU.h"

#include <cstdlib>

using namespace engine;
using W = ScreenWidgets;

// Sells one tool through a small order form. init stores the tool id and initUI looks up its price
// and wires the buttons; plus and minus then rewrite the count label and have updateOrder refresh
// the total. No member holds the count: the buttons and the purchase parse it back from the label
// through getCount. The purchase checks price, count and balance again before it moves coins and
// tools, then closes the popup.
UIShopExchangeLayer::UIShopExchangeLayer() {
    setShowColorBack(true);
}

UIShopExchangeLayer* UIShopExchangeLayer::create(int toolId) {
    return initOrNull(new UIShopExchangeLayer(), [toolId](UIShopExchangeLayer* l) { return l->init(toolId); });
}

bool UIShopExchangeLayer::init(int toolId) {
    if (!UIBaseLayer::init()) return false;
    // The id must be stored before initUI, which searches the table with it.
    _toolId = toolId;
    _root = UITips::loadCsbFile("ui/shop_tc.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    initUI();
    return true;
}

void UIShopExchangeLayer::onEnter() {
    UIBaseLayer::onEnter();
}

void UIShopExchangeLayer::onExit() {
    UIBaseLayer::onExit();
}

void UIShopExchangeLayer::initUI() {
    // Stays 0 when no row matches, and the handlers for plus and buy take that as not for sale.
    _unitPrice = 0;
    std::string description, name;
    CSVParser table("config/ShopDj.csv");
    for (int r = 1; const CSVParser::Row* row = table[r]; ++r) {
        // Row 0 is skipped by the loop. An empty id cell is passed over because atoi would read it
        // as 0 and match tool 0. The first matching row wins.
        if (CSVParser::cellOf(row, 0).empty() || atoi(CSVParser::cellOf(row, 0).c_str()) != _toolId) continue;
        _unitPrice = atoi(CSVParser::cellOf(row, 3).c_str());
        description = CSVParser::cellOf(row, 4);
        name = CSVParser::cellOf(row, 1);
        break;
    }
    if (_unitPrice <= 0) log("shop: tool %d has no price in config/ShopDj.csv; it is not sold", _toolId);
    W::setImage(_root, "Image_zd", W::toolPicture(_toolId));
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    // Shows the price of one unit until a change of count rewrites it.
    W::setText(_root, "AtlasLabel_jgs", W::slashCount(_unitPrice));
    W::onClick(_root, "Button_zj", [this](Ref* sender) { onClickAddNum(sender); });
    W::onClick(_root, "Button_js", [this](Ref* sender) { onClickMinusNum(sender); });
    W::onClick(_root, "Button_gm", [this](Ref* sender) { onClickBuyItem(sender); });
    W::setText(_root, "Label_ts", description);
    W::setText(_root, "Label_Name", name);
    W::setOutline(_root, "Label_Name", Color4B(206, 97, 1, 255), 3);
}

int UIShopExchangeLayer::getCount() const {
    // Text that does not start with a number reads as 0, which the purchase refuses.
    return atoi(W::getText(W::findNode(_root, "AtlasLabel_sl")).c_str());
}

void UIShopExchangeLayer::onClickAddNum(Ref*) {
    if (_unitPrice <= 0) return; // unpriced: nothing to count
    const int count = getCount();
    // The price is positive here, so the unsigned division is defined. With 250 cat coins and a
    // price of 100 the limit is 2: plus works at 1 and stops at 2.
    if (count >= static_cast<int>(CUserInfo::sharedUserInfo()->getCatCoins() / static_cast<unsigned>(_unitPrice)))
        return;
    W::setText(_root, "AtlasLabel_sl", std::to_string(count + 1));
    updateOrder(count + 1);
}

void UIShopExchangeLayer::onClickMinusNum(Ref*) {
    const int count = getCount();
    if (count < 2) return;
    W::setText(_root, "AtlasLabel_sl", std::to_string(count - 1));
    updateOrder(count - 1);
}

void UIShopExchangeLayer::updateOrder(int count) {
    W::setText(_root, "AtlasLabel_jgs", W::slashCount(count * _unitPrice));
}

void UIShopExchangeLayer::onClickBuyItem(Ref*) {
    const int count = getCount();
    if (_unitPrice <= 0 || count <= 0) return; // never sold for nothing
    // Multiplied as long long so that a large count times a large price does not overflow int
    // before the balance check.
    const long long total = static_cast<long long>(count) * _unitPrice;
    CUserInfo* user = CUserInfo::sharedUserInfo();
    if (total > user->getCatCoins()) return;
    // removeFromParent may drop the last reference to the popup, yet the event line after it still
    // reads _toolId; the hold lasts to the end of the function.
    KeepAlive hold(this);
    user->addCatCoins(-static_cast<int>(total));
    // The count goes first and the tool id second. Three tools at 100 take 300 cat coins and add
    // 3.
    user->addToolNum(count, _toolId);
    if (getParent()) removeFromParent();
    Services::get().callShowToast(Strings::sharedStrings()->getCStringForKey("order_ok"), 1);
    EventDataU::onEvent("tap_shop_item", "index_" + std::to_string(_toolId) + "_buy");
}
