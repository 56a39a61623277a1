// The tutorial's screens: loading "ftue/ftui.xml", and the overlay of the step being shown.
#include "level/ftue/FTUIManager.h"

#include "core/Log.h"
#include "level/ftue/FTLayer.h"
#include "level/ftue/FTUEManager.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Scene.h"

#include <tinyxml2.h>

namespace {
// Reads the tutorial screens into a map keyed by step id and lays the matching one over the
// running scene when the tutorial engine asks. parseFile has to run before a step is shown, since
// showFTUEUI finds nothing in an empty map and returns false. A screen then goes straight to
// addOverlay, or through _pending and a scheduled addPendingOverlay while a scene change is under
// way. finishFTUEUI undoes either path. The overlay is not stored here but found again on the
// running scene by its tag.
const char kFile[] = "ftue/ftui.xml";
const char kPendingKey[] = "ftuePendingOverlay";
} // namespace

FTUIManager* FTUIManager::getInstance() {
    static FTUIManager instance;
    return &instance;
}

FTUIManager::FTUIManager() {
    FTUEManager::getInstance()->setDelegate(this);
}

FTUIManager::~FTUIManager() {
    // A delegate set by someone else in the meantime stays in place.
    if (FTUEManager::getInstance()->getDelegate() == this) FTUEManager::getInstance()->setDelegate(nullptr);
}

void FTUIManager::parseFile() {
    _screens.clear();
    std::string text;
    if (engine::FileUtils::getInstance()->getContents(kFile, text) != engine::FileUtils::Status::OK) {
        kelvo::log("FTUIManager: no %s", kFile);
        return;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        kelvo::log("FTUIManager: %s does not parse", kFile);
        return;
    }
    for (auto* ui = doc.RootElement()->FirstChildElement("UI"); ui; ui = ui->NextSiblingElement("UI")) {
        FTUIData screen;
        screen.init(ui);
        // A screen without an "id" is entered under 0, so a second one like it counts as a
        // duplicate.
        if (!_screens.emplace(screen.getID(), screen).second)
            kelvo::log("FTUIManager: a second screen for step %d in %s is ignored", screen.getID(), kFile);
    }
}

// The pointer leads into the map, so the next parseFile leaves it dangling.
const FTUIData* FTUIManager::getFTUIData(int stepId) const {
    auto it = _screens.find(stepId);
    return it == _screens.end() ? nullptr : &it->second;
}

bool FTUIManager::showFTUEUI(FTUEData* step) {
    const FTUIData* screen = step ? getFTUIData(step->id) : nullptr;
    if (!screen) return false;
    engine::Director* director = engine::Director::getInstance();
    if (director->hasPendingScene()) {
        // The screen that showed the step is leaving: the overlay belongs on the next one.
        _pending = *screen;
        // There is one pending slot, so a later step shown during the same scene change replaces
        // the earlier screen. It holds a copy, which a reload of the map does not touch.
        _hasPending = true;
        director->getScheduler()->scheduleOnce([this](float) { addPendingOverlay(); }, this, 0, false,
                                               kPendingKey);
        // True here means the overlay is queued, not yet built.
        return true;
    }
    return addOverlay(*screen);
}

void FTUIManager::addPendingOverlay() {
    if (!_hasPending) return;
    engine::Director* director = engine::Director::getInstance();
    if (director->hasPendingScene()) {
        director->getScheduler()->scheduleOnce([this](float) { addPendingOverlay(); }, this, 0, false,
                                               kPendingKey);
        return;
    }
    _hasPending = false;
    addOverlay(_pending);
}

bool FTUIManager::addOverlay(const FTUIData& screen) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    // At most one overlay: one left by an earlier step goes first.
    scene->removeChildByTag(kOverlayTag, true);
    FTLayer* overlay = FTLayer::create(screen);
    if (!overlay) return false;
    scene->addChild(overlay, kOverlayZOrder, kOverlayTag);
    return true;
}

bool FTUIManager::finishFTUEUI(FTUEData*) {
    bool tookDown = false;
    // Without this cancel, a step finished during the scene change would still get its overlay on
    // the new scene.
    if (_hasPending) {
        _hasPending = false;
        engine::Director::getInstance()->getScheduler()->unschedule(kPendingKey, this);
        tookDown = true;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Checked even after a cancel, because an earlier step's overlay may still be on the running
    // scene.
    if (scene && scene->getChildByTag(kOverlayTag)) {
        scene->removeChildByTag(kOverlayTag, true);
        tookDown = true;
    }
    return tookDown;
}

FTLayer* FTUIManager::getCurrentFTLayer() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The cast gives null when the node with this tag is missing or is not an FTLayer.
    return scene ? dynamic_cast<FTLayer*>(scene->getChildByTag(kOverlayTag)) : nullptr;
}
