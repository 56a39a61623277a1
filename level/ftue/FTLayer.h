// FTLayer: the overlay of one tutorial screen (FTUIData). It dims the whole screen except
// for holes where the player is to touch (circles, rectangles, board cells), shows the
// screen's dialogs, pictures and texts (a dialog's text typed out one character every
// 0.06 s), a finger that plays the gesture, a skip button that ends the rest of the group,
// and applies the screen's touch rule: which touches finish the step, which reach the screen
// below and which are swallowed. A "Layer" screen shows the guide's panel ("ui/xszy_1.csb")
// instead. FTUIManager creates it over the running scene; it ends with the step.
//
// Touch rule (touch flag of the screen: 0, 1 or any other):
//   - while hidden by "delay" (and "delay2" has not enabled touches): swallowed;
//   - while the text is typing: the text completes; with no touch area also swallowed;
//   - flag 0: the step finishes and the touch goes on to the screen below;
//   - inside an area: flag 1 finishes the step on release (swallowed); others pass it on;
//   - elsewhere: swallowed (with no area and flag 1, the step finishes on release).
//
// While hidden the overlay keeps its listener (it swallows) but shows nothing: its content,
// skip button included, is invisible until the fade-in.
#pragma once

#include "level/ftue/FTUIData.h"
#include "level/ftue/TouchListener.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class ClippingNode;
class DrawNode;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
namespace ui {
class Button;
}
} // namespace engine

class FTBoardScreen;

class FTLayer : public engine::Layer, public TouchListener {
public:
    static constexpr int kDialogTag = 1234;
    static constexpr float kTypingInterval = 0.06f;
    static constexpr float kTypingStart = 0.15f;
    static constexpr int kTypingMaxSteps = 1000;
    static constexpr float kCellSide = 90;
    static constexpr const char* kSkipPicture = "ui/xszy/XSZY_an_tgyd.png";
    static constexpr const char* kHintPicture = "ui/xszy/XSZY_wz.png";
    static constexpr const char* kGuideLayout = "ui/xszy_1.csb";
    static constexpr const char* kFingerSkeleton = "spine/shouzhi/shouzhi.json";
    static constexpr const char* kFingerAtlas = "spine/shouzhi/shouzhi.atlas";
    static constexpr const char* kGuideSkeleton = "spine/xsyd/xsyd.json";
    static constexpr const char* kGuideAtlas = "spine/xsyd/xsyd.atlas";

    struct RectArea {
        int flag; // the widget's longClicked; 0 for board cells
        engine::Rect rect;
    };
    struct CircleArea {
        int flag; // 1
        float radius;
        float x, y;
    };

    static FTLayer* create(const FTUIData& screen);
    bool init(const FTUIData& screen);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The screen shown (the level screen reads its touch map).
    const FTUIData& getUIData() const { return _screen; }

    // What the overlay holds, for its users and tests.
    const std::vector<RectArea>& getRectAreas() const { return _rectAreas; }
    const std::vector<CircleArea>& getCircleAreas() const { return _circleAreas; }
    engine::DrawNode* getStencil() const { return _stencil; }
    engine::LayerColor* getDimming() const { return _dimming; }
    engine::ui::Button* getSkipButton() const { return _skipButton; }
    // Everything the overlay shows (hidden while the overlay waits for its delay).
    engine::Node* getContent() const { return _content; }
    bool isHidden() const { return _hidden; }
    bool takesTouchesWhileHidden() const { return _touchWhileHidden; }
    // The typed-out text: its label (null when none), whether it shows whole.
    engine::Label* getTypedLabel() const { return _typedLabel; }
    bool isTyping() const { return _typedLabel && _typedShown < _typedLength; }
    // The finger animations added so far.
    const std::vector<engine::Node*>& getFingers() const { return _fingers; }
    // The finger path's points (board cells that take touches), in overlay coordinates.
    const std::vector<engine::Vec2>& getFingerPath() const { return _fingerPath; }

    const char* kind() const override { return "FTLayer"; }

private:
    FTLayer() = default;

    bool buildGuideLayer(const FTWidgetData& widget);
    void buildWidgets();
    void buildBoardCells(engine::Node* screenNode, FTBoardScreen* board);
    FTBoardScreen* findBoardScreen(engine::Node** node) const;
    void addCircleHole(float x, float y, float radius);
    void addRectHole(const engine::Rect& rect);
    void scheduleFinger(const engine::Vec2& point, int flag);
    void schedulePathFinger();
    engine::Node* addFinger(const engine::Vec2& point);
    void reveal();
    void typeOneMore();
    void completeText();
    bool hasTouchArea() const { return !_rectAreas.empty() || !_circleAreas.empty(); }

    FTUIData _screen;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
    std::vector<RectArea> _rectAreas;
    std::vector<CircleArea> _circleAreas;
    bool _finishOnRelease = false;
    bool _touchWhileHidden = false;
    bool _hidden = false;

    engine::Node* _content = nullptr;
    engine::ClippingNode* _clipper = nullptr;
    engine::LayerColor* _dimming = nullptr;
    engine::DrawNode* _stencil = nullptr;
    engine::Node* _dialog = nullptr;
    engine::ui::Button* _skipButton = nullptr;

    engine::Label* _typedLabel = nullptr;
    std::string _typedText;
    int _typedLength = 0;
    int _typedShown = 0;

    std::vector<engine::Vec2> _fingerPath;
    std::vector<engine::Node*> _fingers;
    int _fingerCount = 0;
};
