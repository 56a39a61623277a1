/*
 * Builds the surroundings a popup test needs and takes them down again. Set-up pins the country,
 * sends sounds and toasts into the fixture's vectors and puts an empty screen on the scene. A
 * popup is retained before it is attached, so its pointer outlives its closing until tear-down
 * releases it. Taps go from a name to a visible widget, then to its centre in world space, then to
 * the dispatcher.
 */
#include "tests/screens/ShopsFixture.h"

#include "foundation/CSingleton.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigTool.h"
#include "foundation/SdkBridge.h"
#include "foundation/Services.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/UIHelper.h"
#include "platform/engine/ui/Widget.h"

#include <functional>

namespace shops_test {

TestScreen* TestScreen::create() {
    return engine::initOrNull(new TestScreen(), [](TestScreen* s) { return s->init(); });
}

void ShopsFixture::SetUp() {
    ProfileFixture::SetUp();
    // The temporary folder comes first, so that its tables win, and both paths must be set before
    // `loadData` reads through them.
    engine::FileUtils::getInstance()->setSearchPaths({files.dir(), GAME_DATA_DIR});
    // The booster table loads at start-up (the coin orders' prices come from it).
    CSingleton<ConfigTool>::getInstance()->loadData();
    SdkBridge::setCountrySource([] { return std::string("US"); });
    Services::get().playEffect = [this](const std::string& path) { sounds.push_back(path); };
    Services::get().showToast = [this](engine::Scene*, const std::string& text, int) { toasts.push_back(text); };
    screen = TestScreen::create();
    scene()->addChild(screen);
    frames(1);
}

void ShopsFixture::TearDown() {
    // Both hooks capture this fixture; left set, a later call would write into a destroyed object.
    Services::get().playEffect = nullptr;
    Services::get().showToast = nullptr;
    // The running scene: a test may have replaced the fixture's own.
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) running->removeAllChildren();
    for (engine::Node* popup : held) popup->release();
    held.clear();
    frames(1);
    ProfileFixture::TearDown();
}

void ShopsFixture::addToScreen(engine::Node* popup, int z, int tag) {
    // A failed assertion leaves this function only: `open` still returns the null popup to the
    // test.
    ASSERT_NE(popup, nullptr);
    popup->retain();
    held.push_back(popup);
    screen->addChild(popup, z, tag);
    seconds(0.6);
}

engine::ui::Widget* ShopsFixture::widget(engine::Node* root, const std::string& name) {
    // Depth first. An invisible node hides its whole subtree, while a node of the right name that
    // is no widget still has its children searched.
    std::function<engine::ui::Widget*(engine::Node*)> seek = [&](engine::Node* node) -> engine::ui::Widget* {
        if (!node || !node->isVisible()) return nullptr;
        if (node->getName() == name)
            if (auto* w = dynamic_cast<engine::ui::Widget*>(node)) return w;
        for (engine::Node* child : node->getChildren())
            if (auto* w = seek(child)) return w;
        return nullptr;
    };
    engine::ui::Widget* found = seek(root);
    EXPECT_NE(found, nullptr) << "no visible widget " << name;
    return found;
}

engine::Vec2 ShopsFixture::centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool ShopsFixture::tapWidget(engine::ui::Widget* w) {
    if (!w) return false;
    tap(centreOf(w));
    return true;
}

bool ShopsFixture::tapWidget(engine::Node* root, const std::string& name) {
    return tapWidget(widget(root, name));
}

void ShopsFixture::setCoins(unsigned coins) {
    CUserInfo::sharedUserInfo()->setCoins(coins);
}

void ShopsFixture::setCatCoins(unsigned catCoins) {
    CUserInfo::sharedUserInfo()->setCatCoins(catCoins);
}

} // namespace shops_test
