// The editor's slider (engine::ui::Slider): a bar, a progress bar and a ball. A touch that
// begins on the bar puts the ball under the finger and moves it while it drags; each change
// of the percentage (0 to the maximum, 100 by default) calls the listener.
#pragma once

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

#include <functional>

namespace engine {
namespace ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ball, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    const std::string& getBarFile() const { return _bar.file; }
    const std::string& getBallFile() const { return _ballNormal.file; }

    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return _maxPercent; }
    void addEventListener(const ccSliderCallback& callback) { _sliderCallback = callback; }

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    Size getVirtualRendererSize() const override { return _bar.size; }
    std::string getDescription() const override;
    const char* kind() const override { return "Slider"; }

protected:
    Slider() = default;
    UI_CLONE_INSTANCE(Slider)
    void copySpecialProperties(Widget* model) override;
    int percentAt(const Vec2& worldPoint) const;
    void changeTo(int percent);
    void notify(EventType type);

    WidgetPicture _bar, _progressBar, _ballNormal, _ballPressed, _ballDisabled;
    int _percent = 0;
    int _maxPercent = 100;
    ccSliderCallback _sliderCallback;
};

} // namespace ui
} // namespace engine
