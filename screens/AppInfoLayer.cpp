// The app-info panel: the identifiers' text, its dark square and the close item.
#include "screens/AppInfoLayer.h"

#include "core/SysConfig.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Menu.h"

using namespace engine;

AppInfoLayer* AppInfoLayer::create() {
    return initOrNull(new AppInfoLayer(), [](AppInfoLayer* l) { return l->init(); });
}

std::string AppInfoLayer::infoText() {
    kelvo::SysConfig* sys = kelvo::SysConfig::getInstance();
    const std::pair<const char*, std::string> lines[] = {
        {"package: ", sys->getPackage()},     {"prjid: ", sys->getPrjid()}, {"mmChannelID: ", sys->getMmid()},
        {"imsi: ", sys->getImsi()},           {"macaddress: ", sys->getMacaddress()},
        {"lsn: ", sys->getLsn()},             {"appid: ", sys->getAppid()}, {"appver: ", sys->getAppVersion()},
    };
    std::string text;
    // Each line ends with a newline, the last one too. An empty value still leaves its label, so a
    // missing identifier shows as "imsi: " with nothing after it.
    for (const auto& line : lines) text += std::string(line.first) + line.second + "\n";
    return text;
}

bool AppInfoLayer::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const Size square(400, 400);
    LayerColor* back = LayerColor::create(Color4B(0, 0, 0, 160), square.width, square.height);
    // Centres the square by its lower left corner: in a 960 x 640 window it goes to (280, 120).
    back->setPosition((win.width - square.width) / 2, (win.height - square.height) / 2);
    addChild(back);

    Label* label = Label::createWithSystemFont(infoText(), "Arial", 20, square, TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    // The label is a child of this layer, not of the square, so it needs the square's offset. In
    // the same window that gives (480, 320), the middle of the square.
    label->setPosition(back->getPosition() + Vec2(square.width / 2, square.height / 2));
    addChild(label);

    MenuItemFont* close = MenuItemFont::create("Close", [this](Ref* sender) { menuCloseCallback(sender); });
    // The null ends the variable argument list and must stay last.
    Menu* menu = Menu::create(close, nullptr);
    // The menu is inside the square, so this is measured from the square's corner: halfway across
    // and 50 up.
    menu->setPosition(square.width / 2, 50);
    back->addChild(menu);
    return true;
}

void AppInfoLayer::menuCloseCallback(Ref*) {
    // A second call after the panel has left its parent does nothing.
    if (getParent()) removeFromParent();
}

void AppInfoLayer::show() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // The tag lookup keeps repeated calls from stacking panels; with no scene running there is
    // nothing to add to.
    if (!scene || scene->getChildByTag(kTag)) return;
    if (AppInfoLayer* info = create()) scene->addChild(info, 10000, kTag);
}
