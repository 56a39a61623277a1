// The daily sign-in: the grid of days and the day's claim.
#include "screens/LoginLayer.h"

#include "core/Utils.h"
#include "foundation/CSVParser.h"
#include "foundation/UITips.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "screens/KeepAlive.h"
#include "screens/ScreenWidgets.h"
#include "screens/TextFormat.h"
#include "screens/UIRewardLayer.h"
#include "services/game/EventDataU.h"

#include <cstdlib>

using namespace engine;
using W = ScreenWidgets;

namespace {
// Shows the sign-in days as a grid and grants one claim per date. Two stored values drive it: the
// count of claimed days and the date of the last claim. initUI reads them, rebuilds the cells and
// remembers the next reward; onClickLogin stores the new values, opens the reward popup and calls
// initUI again so the grid shows the result.
const char kCountKey[] = "LOGIN_COUNT_KEY";
const char kDateKey[] = "LastLoginRewardDate";
constexpr float kFirstX = 53, kFirstY = 793, kStepX = 87, kStepY = 103;
constexpr int kDaysPerLine = 6;
constexpr int kCycle = 30;

UserDefault* store() {
    return UserDefault::getInstance();
}
} // namespace

LoginLayer::LoginLayer() {
    setShowColorBack(true);
}

LoginLayer* LoginLayer::create() {
    return initOrNull(new LoginLayer(), [](LoginLayer* l) { return l->init(); });
}

bool LoginLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/login.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    initUI();
    return true;
}

bool LoginLayer::isClaimedToday() {
    return store()->getStringForKey(kDateKey, "") == kelvo::utils::getDate();
}

void LoginLayer::initUI() {
    if (!_root) return;
    // A second build replaces the grid rather than stacking a copy over it.
    for (Node* cell : _cells) cell->removeFromParent();
    _cells.clear();
    // -1 means that no next reward has been found; onClickLogin then refuses to claim.
    _nextItemId = -1;
    _nextCount = -1;

    CSVParser table("config/GameLogin.csv");
    ui::Layout* model = UITips::loadCsbFile("ui/login_cell.csb");
    const int claimed = store()->getIntegerForKey(kCountKey, 0);
    Vec2 at(kFirstX, kFirstY);
    // The first two table rows are skipped, so row 2 is day 1.
    for (int r = 2; model && r < table.getRowCount(); ++r) {
        const CSVParser::Row* row = table[r];
        const int day = r - 1;
        // A new line starts after six cells: row 8, day 7, goes back to x 53 and down from y 793
        // to 690.
        if ((r - 2) % kDaysPerLine == 0 && r != 2) at = Vec2(kFirstX, at.y - kStepY);
        std::vector<int> ids = CSVParser::getIntArrayByString(CSVParser::cellOf(row, 1), "|");
        std::vector<int> counts = CSVParser::getIntArrayByString(CSVParser::cellOf(row, 2), "|");
        const int itemId = ids.empty() ? 0 : ids[0];
        const int count = counts.empty() ? 0 : counts[0];

        auto* cell = dynamic_cast<ui::Widget*>(model->clone());
        cell->setPosition(at);
        // The z order falls with the row, so an earlier day draws over a later one where cells
        // overlap.
        _root->addChild(cell, 101 - r);
        _cells.push_back(cell);
        W::setImage(cell, "rewardObject", W::toolPicture(itemId));
        W::setText(cell, "labelCount", W::slashCount(count));
        if (Node* label = W::findNode(cell, "labelDay")) W::setText(label, TextFormat::fill(W::getText(label), {day}));
        auto* button = W::find<ui::Button>(cell, "Button_1");
        if (day > claimed) {
            // Tapping any unclaimed cell claims the next reward, not that cell's own.
            W::onClick(button, [this](Ref* sender) { onClickLogin(sender); });
            // Only the first fitting row sets the reward: with 4 days claimed, that is day 5. A
            // row with an empty item or count list is passed over.
            if (_nextItemId == -1 && _nextCount == -1 && !ids.empty() && !counts.empty()) {
                _nextItemId = itemId;
                _nextCount = count;
            }
        } else {
            W::setButtonPictures(button, "ui/dljli/QD_zhezhao01.png");
            if (auto* image = W::find<ui::ImageView>(cell, "rewardObject")) {
                image->loadTexture("ui/dljli/QD_yiling.png");
                image->setScale(0.7f);
            }
            W::setVisible(cell, "labelCount", false);
        }
        at.x += kStepX;
    }

    W::onClick(_root, "Button_Login", [this](Ref* sender) { onClickLogin(sender); });
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    // Once today's claim is used, the claim button is disabled and a tap on the root closes the
    // popup as well.
    if (isClaimedToday()) {
        if (auto* login = W::find<ui::Button>(_root, "Button_Login")) {
            login->setEnabled(false);
            W::setImage(login, "Image_7", "ui/ty/TY_claim01.png");
        }
        W::onClick(_root, [this](Ref* sender) { onClickClose(sender); });
    }
}

void LoginLayer::onClickLogin(Ref*) {
    if (isClaimedToday()) return;
    if (_nextItemId < 0 || _nextCount < 0) {
        // Every listed day is claimed (a table short of 31 days): nothing to grant or store.
        log("sign-in: config/GameLogin.csv has no day after day %d; nothing is claimed",
            store()->getIntegerForKey(kCountKey, 0));
        return;
    }
    KeepAlive hold(this);
    const int claimed = store()->getIntegerForKey(kCountKey, 0);
    // Date and count are stored and flushed before the reward opens. From here on isClaimedToday
    // is true, so a second tap returns at the top.
    store()->setStringForKey(kDateKey, kelvo::utils::getDate());
    // A count of 29 becomes 30; a count of 30 would become 31, past the cycle, and is stored as 0,
    // so the next claim is day 1 again.
    store()->setIntegerForKey(kCountKey, claimed + 1 > kCycle ? 0 : claimed + 1);
    store()->flush();
    EventDataU::onEvent("tap_signin", "signin");
    // The reward must be created before initUI runs, which overwrites the next item and count.
    if (auto* reward = UIRewardLayer::create(E_ITEM_ID(_nextItemId), _nextCount)) addChild(reward, 22);
    initUI();
}

void LoginLayer::onClickClose(Ref*) {
    if (getParent()) removeFromParent();
}
