// AppInfoLayer: a small developer panel listing the SDK's device and channel identifiers
// (package, project, channel, subscriber and device ids, app id and version), one a line,
// with a close item. The redeem-code box opens it for the developer code. The identifiers
// are shown here only: nothing of them is logged.
//
//   if (auto* info = AppInfoLayer::create()) scene->addChild(info, 10);
#pragma once

#include "platform/engine/scene/Layer.h"

#include <string>

class AppInfoLayer : public engine::Layer {
public:
    // The tag under which show() adds the panel.
    static constexpr int kTag = 73586;

    static AppInfoLayer* create();
    bool init() override;
    const char* kind() const override { return "AppInfoLayer"; }

    void menuCloseCallback(engine::Ref* sender);
    // Adds a new panel to the running scene at z 10000 under kTag unless one is there.
    static void show();

    // The panel's text, one "name: value" a line.
    static std::string infoText();

private:
    AppInfoLayer() = default;
};
