// The level progress list and its storage.
#include "foundation/CLeversInfo.h"

#include "foundation/CUserInfo.h"
#include "foundation/MapsLoader.h"
#include "foundation/StoredJson.h"
#include "platform/engine/base/Log.h"

#include <json/json.h>

#include <algorithm>

// Keeps per-level progress in one heap vector; a null pointer means it is not loaded. The first
// sharedLeversList() call creates it, lets init() fill it from the stored JSON, appends default
// records up to the map count and saves. Edits made through the returned pointers stay in memory
// until saveLeverList() runs, and reset() discards whatever was not saved.
std::vector<LeverItemInfo>* CLeversInfo::m_sLeversList = nullptr;

bool CLeversInfo::isRewardLevel(int level) {
    return (level >= 4 && level <= 8) || (level > 8 && (level - 8) % 5 == 0);
}

std::vector<LeverItemInfo>* CLeversInfo::sharedLeversList() {
    if (!m_sLeversList) {
        m_sLeversList = new std::vector<LeverItemInfo>();
        init();
        const int count = MapsLoader::sharedLoader()->mapCount();
        // Appends just the missing tail: 10 stored entries and 12 maps add levels 11 and 12. A
        // stored list longer than the map count is not cut.
        for (int n = static_cast<int>(m_sLeversList->size()) + 1; n <= count; ++n)
            m_sLeversList->push_back({n, 0, 0, isRewardLevel(n) ? 1 : 0, false});
        saveLeverList();
    }
    return m_sLeversList;
}

void CLeversInfo::init() {
    if (!m_sLeversList) m_sLeversList = new std::vector<LeverItemInfo>();
    const char* key = CUserInfo::getKEYLEVERLIST();
    engine::log("---leverList key:%s", key);
    const std::string text = StoredJson::load(key);
    if (text.empty()) {
        engine::log("secret.empty()");
        return;
    }
    Json::Value root;
    if (!StoredJson::parse(text, root) || !root.isArray()) {
        engine::log("reader.parse error");
        return;
    }
    // Clearing waits until the text has parsed, so a failed load leaves the list as it was and a
    // repeated one does not duplicate entries.
    m_sLeversList->clear();
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        // Each member reads as an integer (a bool); a missing member, one of the wrong kind
        // and an element that is not an object read as 0 (false).
        const Json::Value& element = root[i];
        const int position = static_cast<int>(i) + 1;
        if (!element.isObject())
            engine::log("level list: entry %d is not an object; using its defaults", position);
        LeverItemInfo item;
        item.lever = StoredJson::readInt(element, "lever", 0);
        item.star = StoredJson::readInt(element, "star", 0);
        item.highest = std::max(0, StoredJson::readInt(element, "highest", 0));
        item.rewardFlag = StoredJson::readInt(element, "rewardFlag", 0);
        item.overTeach = StoredJson::readBool(element, "overTeach", false);
        // The position decides, not the stored lever: index 12 is position 13, and (13 - 8) % 5 ==
        // 0 raises a stored 0 to 1.
        if (item.rewardFlag == 0 && isRewardLevel(position)) item.rewardFlag = 1;
        m_sLeversList->push_back(item);
    }
}

void CLeversInfo::saveLeverList() {
    if (!m_sLeversList) return;
    Json::Value root(Json::arrayValue);
    for (const LeverItemInfo& item : *m_sLeversList) {
        Json::Value element(Json::objectValue);
        element["lever"] = item.lever;
        element["star"] = item.star;
        element["highest"] = item.highest;
        element["rewardFlag"] = item.rewardFlag;
        element["overTeach"] = item.overTeach;
        root.append(element);
    }
    StoredJson::store(CUserInfo::getKEYLEVERLIST(), root);
}

void CLeversInfo::reset() {
    delete m_sLeversList;
    m_sLeversList = nullptr;
}

LeverItemInfo* CLeversInfo::getItemByLever(unsigned int level) {
    std::vector<LeverItemInfo>* list = sharedLeversList();
    // The zero check keeps level - 1 from wrapping around to a huge index.
    if (!list || level == 0 || level > list->size()) return nullptr;
    // Points into the vector, so it dangles after reset() or once the vector reallocates.
    return &(*list)[level - 1];
}
