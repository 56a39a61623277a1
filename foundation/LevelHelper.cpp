// Reading the level position table and placing levels on the map.
#include "foundation/LevelHelper.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/base/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace {
const char* const kPositionFile = "LevelPosition.data";
}

LevelHelper* LevelHelper::mInstance = nullptr;

LevelHelper* LevelHelper::getInstance() {
    if (!mInstance) mInstance = new LevelHelper();
    if (!mInstance->_loaded) mInstance->_loaded = mInstance->loadData();
    return mInstance;
}

void LevelHelper::destroyInstance() {
    if (mInstance) mInstance->_positions.clear();
    delete mInstance;
    mInstance = nullptr;
}

bool LevelHelper::loadData() {
    std::string text;
    if (engine::FileUtils::getInstance()->getContents(kPositionFile, text) != engine::FileUtils::Status::OK ||
        text.empty()) {
        engine::log("open fail error ! failpath=%s", kPositionFile);
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        engine::log("GetParseError %s\n", rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    // A document of another shape, or elements without whole-number members, are skipped
    // rather than trusted.
    if (!doc.IsObject() || !doc.HasMember("_DataRoot") || !doc["_DataRoot"].IsArray()) {
        engine::log("GetParseError %s\n", "no _DataRoot array");
        return false;
    }
    _positions.clear();
    for (const rapidjson::Value& entry : doc["_DataRoot"].GetArray()) {
        if (!entry.IsObject()) continue;
        auto intMember = [&entry](const char* name, int& out) {
            auto it = entry.FindMember(name);
            if (it == entry.MemberEnd() || !it->value.IsInt()) return false;
            out = it->value.GetInt();
            return true;
        };
        int lv = 0, x = 0, y = 0;
        if (!intMember("lv", lv) || !intMember("x", x) || !intMember("y", y)) continue;
        _positions.emplace(lv, std::make_pair(x, y)); // the first entry of a level wins
    }
    return true;
}

engine::Vec2 LevelHelper::getPositionByLevel(int level) const {
    const long long period = static_cast<long long>(_positions.size());
    // An empty table places every level at the origin (and keeps the division defined).
    if (period == 0) return engine::Vec2(0, 0);
    // In 64 bits: far levels neither overflow nor wrap.
    const long long index = (static_cast<long long>(level) - 1) % period + 1;
    const long long cycle = (static_cast<long long>(level) - 1) / period;
    // An index the table lacks stands at (0, 0) of its period.
    auto it = _positions.find(static_cast<int>(index));
    const long long x = it == _positions.end() ? 0 : it->second.first;
    const long long y = it == _positions.end() ? 0 : it->second.second;
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y + kPeriodHeight * cycle));
}
