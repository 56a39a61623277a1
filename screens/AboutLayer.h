// AboutLayer: the about popup: the application's name and version as the SDK reads them.
//
//   auto* about = new AboutLayer();
//   about->setShowColorBack(true);
//   if (about->init()) { about->autorelease(); home->addChild(about, 333); } else delete about;
#pragma once

#include "foundation/UIBaseLayer.h"
#include "platform/engine/ui/Widget.h"

#include <string>

namespace engine {
namespace ui {
class Layout;
class Text;
} // namespace ui
} // namespace engine

class AboutLayer : public UIBaseLayer {
public:
    AboutLayer() = default;

    bool init() override;
    const char* kind() const override { return "AboutLayer"; }

    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void setAppName(const std::string& text);
    void setAppVerName(const std::string& text);

    engine::ui::Text* getAppNameText() const { return _appName; }
    engine::ui::Text* getVersionText() const { return _version; }

private:
    engine::ui::Text* _appName = nullptr;
    engine::ui::Text* _version = nullptr;
    engine::ui::Layout* _panel = nullptr;
};
