// PlaqueLayer: the cross-promotion plaque. A black layer at alpha 200 over the whole
// window with an entry's picture at the centre of the visible area (scaled down to fit the
// window, never up). It takes and swallows every touch while it is open: a touch in the
// picture's top-right corner area closes it, a touch elsewhere on the picture opens the
// entry's link; the back key closes it too.
//
//   PlaqueLayer* plaque = PlaqueLayer::create();
//   plaque->setImage(imagePath);
//   plaque->setUrl(item->linkUrl);
//   engine::Director::getInstance()->getRunningScene()->addChild(plaque, 1);
#pragma once

#include "platform/engine/scene/Layer.h"

#include <string>

namespace engine {
class Sprite;
} // namespace engine

class PlaqueLayer : public engine::LayerColor {
public:
    static PlaqueLayer* create();

    bool init() override;
    // Nothing changes when the picture cannot be loaded.
    void setImage(const std::string& path);
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    engine::Sprite* getPicture() const { return _picture; }
    // The close area, in the plaque's space.
    engine::Rect closeArea() const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    const char* kind() const override { return "PlaqueLayer"; }

protected:
    PlaqueLayer() = default;

private:
    engine::Sprite* _picture = nullptr; // a child
    std::string _url;
};
