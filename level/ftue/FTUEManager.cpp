// The tutorial engine: parsing the steps, their progress in the stored settings, and the
// due, show and finish rules.
#include "level/ftue/FTUEManager.h"

#include "core/Log.h"
#include "level/ftue/FTUEUIDalegate.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "services/game/EventDataU.h"
#include "services/game/GameEvents.h"

#include <tinyxml2.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Keeps the tutorial's steps, decides which one is due and moves a group from step to step. The
// steps are read once into records linked by previous and next ids, and each group's progress is
// held twice: in memory, as the last finished step, and in the stored settings. A stored 0 means
// the group has ended, while a missing value means it never started. Showing makes a step current
// and calls the delegate; finishing records it, runs the callback and shows the next step, until
// none is left or a stop ends the group.
const char kFile[] = "ftue/ftue.xml";

int storedProgress(int groupId, int defaultValue) {
    // The default lets a caller tell a group never stored from one stored as 0: with -1 the two
    // differ, with 0 they read alike.
    return engine::UserDefault::getInstance()->getIntegerForKey(FTUEManager::progressKey(groupId), defaultValue);
}

// Progress is what makes a finished step never show again: it goes to disk at once, so a
// kill right after a step keeps it.
void storeProgress(int groupId, int value) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(FTUEManager::progressKey(groupId), value);
    settings->flush();
}

} // namespace

FTUEManager* FTUEManager::getInstance() {
    static FTUEManager instance;
    return &instance;
}

FTUEManager::FTUEManager() {
    // Progress is loaded after the steps, because it goes through the parsed steps to find the
    // groups and their resume marks.
    parseFile();
    loadProgress();
}

FTUEManager::~FTUEManager() {
    clearFTUEData();
}

std::string FTUEManager::progressKey(int groupId) {
    char key[32];
    snprintf(key, sizeof key, "FTUE_KEY_%d", groupId);
    return key;
}

void FTUEManager::reload() {
    // This deletes the records and clears the current step, so FTUEData pointers taken earlier are
    // no longer valid. The delegate is kept.
    clearFTUEData();
    _progress.clear();
    _stillInFTUE = false;
    _callback = nullptr;
    parseFile();
    loadProgress();
}

// The top element holds the groups (the first named "root", every sibling read alike); a
// group holds its steps, "ftueData", in showing order.
void FTUEManager::parseFile() {
    std::string text;
    if (engine::FileUtils::getInstance()->getContents(kFile, text) != engine::FileUtils::Status::OK) {
        kelvo::log("FTUEManager: no %s", kFile);
        return;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        kelvo::log("FTUEManager: %s does not parse", kFile);
        return;
    }
    for (auto* group = doc.RootElement()->FirstChildElement("root"); group; group = group->NextSiblingElement()) {
        const int groupId = group->IntAttribute("id", 0);
        int prevId = 0;
        for (auto* step = group->FirstChildElement("ftueData"); step; step = step->NextSiblingElement("ftueData")) {
            const int id = step->IntAttribute("id", 0);
            const auto* next = step->NextSiblingElement("ftueData");
            if (_steps.count(id) == 0) {
                auto* data = new FTUEData;
                data->id = id;
                data->groupId = groupId;
                data->prevId = prevId;
                data->nextId = next ? next->IntAttribute("id", 0) : 0;
                data->groupAttr = step->IntAttribute("group", 0);
                data->valid = 1;
                _steps[id] = data;
            } else {
                kelvo::log("FTUEManager: step %d is in %s twice; the first is kept", id, kFile);
            }
            // A repeated id still becomes the predecessor of the step after it, although its
            // record belongs to the place where it was first read.
            prevId = id;
        }
    }
}

// A group interrupted after a step marked to resume (negative "group") resumes there; after
// any other step it starts over.
void FTUEManager::loadProgress() {
    for (const auto& entry : _steps) {
        const int groupId = entry.second->groupId;
        const int stored = storedProgress(groupId, 0);
        auto it = _steps.find(stored);
        if (it != _steps.end() && stored != 0) {
            // Say step 2 was stored last. If its "group" is -1, progress is 2 and step 3 is due;
            // if it is 0, progress is 0 and the group's first step is due again.
            _progress[groupId] = it->second->groupAttr < 0 ? stored : 0;
        } else {
            _progress[groupId] = stored;
        }
    }
}

int FTUEManager::progressOf(int groupId) const {
    auto it = _progress.find(groupId);
    return it == _progress.end() ? 0 : it->second;
}

FTUEData* FTUEManager::getFTUEData(int id) {
    auto it = _steps.find(id);
    return it == _steps.end() ? nullptr : it->second;
}

bool FTUEManager::willDoFTUEInside(int id) {
    FTUEData* step = getFTUEData(id);
    if (!step) return false;
    // The stored value is asked first, because the progress in memory still holds the last step
    // after a group has ended.
    if (storedProgress(step->groupId, -1) == 0) return false;
    const int progress = progressOf(step->groupId);
    // The first step of a group is due while nothing in it has been finished; a later one when the
    // step just before it was the last finished.
    if (step->prevId == 0) return progress == 0;
    FTUEData* prev = getFTUEData(step->prevId);
    if (!prev) return false;
    if (prev->groupId == step->groupId) return progress == step->prevId;
    // A predecessor can lie in another group when its id was repeated: the record stays with the
    // group that had it first.
    return isFTUEFinished(step->prevId) && progress == 0;
}

bool FTUEManager::willDoAny(const std::vector<int>& ids) {
    for (int id : ids) {
        if (willDoFTUEInside(id)) return true;
    }
    return false;
}

bool FTUEManager::willDoFTUE(int id, ...) {
    std::vector<int> ids;
    va_list args;
    va_start(args, id);
    // The list must end with a 0, as nothing else tells where the arguments stop.
    for (int next = id; next != 0; next = va_arg(args, int)) ids.push_back(next);
    va_end(args);
    return willDoAny(ids);
}

bool FTUEManager::showFTUE(int id, Callback callback) {
    // A refused step returns before anything is changed, so the current step and its callback stay
    // as they are.
    if (!willDoAnyFTUE(id)) return false;
    _callback = std::move(callback);
    _stillInFTUE = false;
    FTUEData* step = getFTUEData(id);
    if (!step) return false;
    _current = step;
    if (_delegate) _delegate->showFTUEUI(step);
    EventDataU::onEvent(GameEvents::NEW_GUIDE, GameEvents::showGuide(id));
    return true;
}

bool FTUEManager::showFirst(Callback callback, const std::vector<int>& ids) {
    for (int id : ids) {
        // The callback is passed as a copy, because a refused id must leave it usable for the next
        // one. The first accepted id ends the search.
        if (showFTUE(id, callback)) return true;
    }
    return false;
}

bool FTUEManager::showFTUE(Callback callback, int id, ...) {
    std::vector<int> ids;
    va_list args;
    va_start(args, id);
    for (int next = id; next != 0; next = va_arg(args, int)) ids.push_back(next);
    va_end(args);
    return showFirst(std::move(callback), ids);
}

void FTUEManager::finishFTUE(int id, bool stillInFTUE, bool stop) {
    // Only the current step can be finished, so a late or repeated call for another id does
    // nothing.
    if (!_current || _current->id != id) return;
    FTUEData* step = _current;
    // Progress must move before the next step is shown, since that step is due only when its
    // predecessor is the last finished. The delegate is told while this step is still current.
    _progress[step->groupId] = id;
    if (_delegate) _delegate->finishFTUEUI(step);

    int next = 0;
    // If the group's stored value was set to 0 while the step was showing, next stays 0 and the
    // group ends here.
    if (storedProgress(step->groupId, -1) != 0) {
        storeProgress(step->groupId, id);
        next = step->nextId;
    }

    // The callback is taken out and the current step cleared before the call, so the callback
    // finds no step in progress. It runs once, for the step it was given with; the following steps
    // are shown without one.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    _current = nullptr;
    _stillInFTUE = stillInFTUE;
    if (callback) callback(step);

    if (stop || next < 1) {
        // Storing 0 closes the group for good, whether its last step was reached or it was stopped
        // early.
        storeProgress(step->groupId, 0);
    } else {
        showFTUE(next, nullptr);
    }
    // This event goes out after the next step's own show event, as showing it happens above.
    EventDataU::onEvent(GameEvents::NEW_GUIDE, GameEvents::finishGuide(id));
}

void FTUEManager::finishFTUE(bool stop) {
    if (_current) {
        finishFTUE(_current->id, false, stop);
    } else if (_delegate) {
        _delegate->finishFTUEUI(nullptr);
    }
}

bool FTUEManager::isDoingFTUE() {
    return _current != nullptr;
}

bool FTUEManager::isDoingFTUE(int id) {
    return _current && _current->id == id;
}

bool FTUEManager::isFTUEFinished(int id) {
    FTUEData* step = getFTUEData(id);
    if (!step) return false;
    auto it = _progress.find(step->groupId);
    if (it == _progress.end() || it->second == 0) return false;
    const int progress = it->second;
    if (progress == id) return true;
    // Walk back through the group; each step is met once, so a file whose links loop ends.
    for (int seen = 0; step && seen <= int(_steps.size()); ++seen) {
        if (step->id == progress) return true;
        step = step->prevId ? getFTUEData(step->prevId) : nullptr;
    }
    return false;
}

void FTUEManager::setStillInFTUE(bool still) {
    // While a step is showing the flag is left alone; it counts between steps, where canHandleOf
    // reads it.
    if (!_current) _stillInFTUE = still;
}

bool FTUEManager::canHandleOf(int count, const std::vector<int>& ids) {
    // With no step showing, handling is allowed unless the flag says the tutorial still goes on.
    // With one showing, its id must be among the first count ids.
    if (!_current) return !_stillInFTUE;
    for (int i = 0; i < count && i < int(ids.size()); ++i) {
        if (ids[i] == _current->id) return true;
    }
    return false;
}

bool FTUEManager::canHandle(int count, ...) {
    std::vector<int> ids;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        const int id = va_arg(args, int);
        if (id == 0) break;
        ids.push_back(id);
    }
    va_end(args);
    return canHandleOf(count, ids);
}

void FTUEManager::resetAllLocalProgress() {
    auto* settings = engine::UserDefault::getInstance();
    // A 0 marks a group as ended, so after this no step of these groups is due. Deleting the keys,
    // as clearAllLocalProgress does, makes them start from the beginning.
    for (const auto& entry : _steps) settings->setIntegerForKey(progressKey(entry.second->groupId), 0);
    settings->flush();
}

void FTUEManager::clearAllLocalProgress() {
    auto* settings = engine::UserDefault::getInstance();
    for (const auto& entry : _steps) settings->deleteValueForKey(progressKey(entry.second->groupId));
    settings->flush();
    // The delegate gets the step before reload deletes its record.
    if (_current && _delegate) _delegate->finishFTUEUI(_current);
    reload();
}

void FTUEManager::clearFTUEData() {
    for (auto& entry : _steps) delete entry.second;
    _steps.clear();
    // The current step points into the deleted records, so it must be cleared with them.
    _current = nullptr;
}

void FTUEManager::releaseMap() {}
