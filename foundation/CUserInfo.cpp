// The profile's record, its storage under "TY_2", loading with the catch-up of the time
// away, the first-run grants, the side-mode daily reset and the small stored maps.
#include "foundation/CUserInfo.h"

#include "core/Thread.h"
#include "core/Utils.h"
#include "foundation/ConfigManage.h"
#include "foundation/SdkBridge.h"
#include "foundation/StoredJson.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/UserDefault.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <thread>

// One profile object lives on the main thread, created on first request: the first-run grants come
// first, then init() turns the stored text into fields and settles the time since the last save.
// saveUserInfo() goes the opposite way, stamping the wall clock and writing the same JSON keys,
// and that stamp is what the next load measures from. The side-mode reset is the part that leaves
// the main thread: a detached worker fetches the server time and hands two texts back to
// applyCopyReset(). A few values, such as the reset mark, sit beside the JSON in the engine's
// settings.
CUserInfo* CUserInfo::s_instance = nullptr;

namespace {

engine::UserDefault* settings() {
    return engine::UserDefault::getInstance();
}

// Appends the profile key, so "RotaryLastPlayTime" becomes "RotaryLastPlayTimeTY_2".
std::string suffixed(const char* key) {
    return std::string(key) + CUserInfo::getKEYUSERINFO();
}

// The last millisecond of the year 9999. A stored time of saving beyond it, or before 1970
// (unless it is a 32-bit value of the earlier clock), came from no clock: a damaged profile.
constexpr long long kLatestMillis = 253402300799999LL;

// The stored time of saving as milliseconds; false when there is none to settle from: empty,
// 0, not a number, or outside the range above.
bool readTimeOfSaving(const std::string& text, long long& millis) {
    char* end = nullptr;
    // strtoll sets errno only on failure, so a leftover ERANGE from an earlier call would reject a
    // good number.
    errno = 0;
    millis = strtoll(text.c_str(), &end, 10);
    // `*end` must be the terminator: "123abc" is refused rather than read as 123.
    if (text.empty() || !end || *end != '\0' || errno == ERANGE || millis == 0) return false;
    // Negative values pass here too, since the low 32 bits of a clock read as signed are negative
    // half of the time.
    if (millis >= INT32_MIN && millis <= INT32_MAX) return true;
    return millis > 0 && millis <= kLatestMillis;
}

// Milliseconds between a stored time of saving and now. Times are 64-bit; a value that fits
// in 32 bits was written by the earlier 32-bit clock, and is compared with the low 32 bits
// of now, as it was then. The difference saturates rather than overflows.
long long elapsedMillisSince(long long saved, long long now) {
    // Unsigned subtraction wraps modulo 2^32, which carries the difference across a rollover:
    // saved -1000 and a low word of now of 500 give 1500 ms. Gaps beyond about 24.8 days no longer
    // fit the signed result.
    if (saved >= INT32_MIN && saved <= INT32_MAX)
        return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(saved));
    long long elapsed = 0;
    if (__builtin_sub_overflow(now, saved, &elapsed)) return now < saved ? LLONG_MIN : LLONG_MAX;
    return elapsed;
}

int clampToInt(long long v) {
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

} // namespace

CUserInfo* CUserInfo::sharedUserInfo() {
    if (!s_instance) {
        // The pointer is set before the grants because their setters post notifications; a
        // listener calling sharedUserInfo() then gets this object instead of creating a second
        // one.
        s_instance = new CUserInfo();
        s_instance->grantFirstRun();
        s_instance->init();
    }
    return s_instance;
}

void CUserInfo::resetUserInfo() {
    // Nothing is saved here: changes since the last saveUserInfo() are lost, and pointers obtained
    // earlier become invalid.
    delete s_instance;
    s_instance = nullptr;
}

unsigned CUserInfo::getRecordToolCount(int index) const {
    return index >= 0 && index < 5 ? _tools[index] : 0;
}

void CUserInfo::grantFirstRun() {
    if (!settings()->getBoolForKey("FIRST_PLAY_GAME_KEY", true)) return;
    // Cleared before granting, so the grants are made once for these settings, whatever happens to
    // the profile JSON later.
    settings()->setBoolForKey("FIRST_PLAY_GAME_KEY", false);
    // This changes only the field, so a stored profile read by init() replaces it. The booster
    // counts below go straight to the settings and survive the load.
    setEnergys(kEnergyCap);
    for (int booster : {7, 4, 2, 0}) setToolNum(1, booster);
    settings()->setStringForKey("FirstPlayTime", kelvo::utils::getDate());
}

void CUserInfo::init() {
    _loadMillis = engine::Clock::wallMillis();
    engine::log("use key %s", getKEYUSERINFO());
    std::string stored = settings()->getStringForKey(getKEYUSERINFO(), "");
    // With no stored profile the member defaults stand and there is no time away to settle.
    if (stored.empty()) {
        initCopyInfo();
        return;
    }
    std::string text = StoredJson::unscramble(stored);
    if (text.empty()) return;
    Json::Value root;
    if (!StoredJson::parse(text, root)) engine::log("profile: stored text is not JSON; using the defaults");
    if (!root.isNull() && !root.isObject()) {
        engine::log("profile: stored JSON is not an object; using the defaults");
        // A null value has no members, so the reads fall back to their defaults; looking up a name
        // in an array or a number is an error in JsonCpp.
        root = Json::Value();
    }
    readFields(root);
    initCopyInfo();
}

// Order matters: the energy fields, vipAchive and both countdowns must be read before catchUp(),
// which computes with them. Key names must match those in writeJson().
void CUserInfo::readFields(const Json::Value& root) {
    using namespace StoredJson;
    maxEnergys = readUInt(root, "maxEnergys", 30);
    allFullEnergy = readBool(root, "allFullEnergy", false);
    _energys = readUInt(root, "energys", 30);
    _coins = readUInt(root, "coins", 0);
    _catcoins = readUInt(root, "catcoins", 0);
    _highscore = readUInt(root, "highscore", 0);
    _wins = readUInt(root, "wins", 0);
    _plays = readUInt(root, "plays", 0);
    _stars = readUInt(root, "stars", 0);
    unlocks = readUInt(root, "unlocks", 1);
    _username = readString(root, "username", "");
    _nickname = readString(root, "nickname", "");
    _rankname = readString(root, "rankname", "");
    pennyAchive = readBool(root, "pennyAchive", false);
    limitAchive = readBool(root, "limitAchive", false);
    vipAchive = readBool(root, "vipAchive", false);
    energySeconds = readUInt(root, "energySeconds", kEnergyPeriod);
    _endMills = readString(root, "endMills", "");
    freegetSegment = readString(root, "freegetSegment", "");
    _videoPlayCount = readInt(root, "videoPlayCount", 3);
    _videoPlayFreeCount = readInt(root, "videoPlayFreeCount", 3);
    _isNoAd = readBool(root, "isNoAd", false);
    _secondFullEnergyLeft = readInt(root, "SecondFullEnergyLeft", 0);
    _secondTaskGift = readInt(root, "SecondTaskGift", 0);

    // On a day other than the stored one, the counts just read are replaced by a new day's
    // allowance.
    if (settings()->getStringForKey(suffixed("RotaryLastPlayTime"), "") != Zq_Tool::sharedTool()->getDate()) {
        _videoPlayCount = 3;
        _videoPlayFreeCount = 20;
    }
    contiousLoginDay = readUInt(root, "contiousLoginDay", 0);
    _musicEnable = readBool(root, "musicEnable", true);

    long long saved = 0;
    if (readTimeOfSaving(_endMills, saved))
        catchUp(elapsedMillisSince(saved, _loadMillis) / 1000);
    else if (!_endMills.empty() && _endMills != "0")
        engine::log("profile: stored time of saving \"%s\" is out of range; the time away is not settled",
                    _endMills.c_str());

    char key[32];
    for (int i = 0; i < 5; ++i) {
        snprintf(key, sizeof key, "tool_%d", i);
        _tools[i] = readUInt(root, key, 0);
    }
    _items.clear();
    // The table decides which ids exist: a stored count whose id has no row is not read, and so
    // disappears from the JSON at the next save.
    for (const T_ITEM_BAG& item : ConfigManage::getInstance()->getItemBag()->getItems()) {
        snprintf(key, sizeof key, "item_id_%d", item.getItemId());
        _items[item.getItemId()] = readInt(root, key, 0);
    }
    _copyDlicPlayCount = readInt(root, "CopyDlicPlayCount", 3);
    _copyDlicPassed = readBool(root, "CopyDlicPassed", false);
    _copyDlicShareCount = readInt(root, "CopyDlicShareCount", 1);
    // Not part of the JSON, so it restarts at 1 with each load of a stored profile.
    _copyDlicCurLever = 1;
}

// Invariant: energy stays within [0, maxEnergys] and the countdown within [0, N].
void CUserInfo::catchUp(long long elapsed) {
    const long long period = energyPeriod();
    long long rest = static_cast<long long>(energySeconds) - elapsed % period;
    long long gained = elapsed / period;
    // The remainder used up the running countdown, which completes one more energy.
    if (rest <= 0) {
        gained += 1;
        rest = 0;
    }
    long long energy = std::min<long long>(maxEnergys, static_cast<long long>(_energys) + gained);
    // A clock set back makes elapsed negative, and division truncates toward zero: -1300 gives -2,
    // so 10 energy becomes 8. The floor keeps a larger step from wrapping the unsigned field.
    _energys = static_cast<unsigned>(std::max<long long>(0, energy));
    // The cap also trims a countdown begun under the 600-second period once the profile is VIP
    // with 300.
    energySeconds = static_cast<unsigned>(std::min(rest, period));
    // Only forward time counts, so setting the clock back cannot lengthen these. A result below 0
    // is fine, as the getters test for > 0: 86400 - 100000 = -13600 reads as ended.
    if (elapsed > 0) {
        if (_secondTaskGift > 0) _secondTaskGift = clampToInt(_secondTaskGift - elapsed);
        if (_secondFullEnergyLeft > 0) _secondFullEnergyLeft = clampToInt(_secondFullEnergyLeft - elapsed);
    }
}

void CUserInfo::writeJson(Json::Value& root) const {
    // Starts from an empty object, so a field left out here is dropped from storage at the next
    // save.
    root = Json::Value(Json::objectValue);
    root["maxEnergys"] = maxEnergys;
    root["allFullEnergy"] = allFullEnergy;
    root["energys"] = _energys;
    root["coins"] = _coins;
    root["catcoins"] = _catcoins;
    root["highscore"] = _highscore;
    root["wins"] = _wins;
    root["plays"] = _plays;
    root["stars"] = _stars;
    root["unlocks"] = unlocks;
    root["username"] = _username;
    root["nickname"] = _nickname;
    root["rankname"] = _rankname;
    char key[32];
    for (int i = 0; i < 5; ++i) {
        snprintf(key, sizeof key, "tool_%d", i);
        root[key] = _tools[i];
    }
    root["pennyAchive"] = pennyAchive;
    root["limitAchive"] = limitAchive;
    root["vipAchive"] = vipAchive;
    root["energySeconds"] = energySeconds;
    root["endMills"] = _endMills;
    root["freegetSegment"] = freegetSegment;
    root["contiousLoginDay"] = contiousLoginDay;
    root["musicEnable"] = _musicEnable;
    root["videoPlayCount"] = _videoPlayCount;
    root["videoPlayFreeCount"] = _videoPlayFreeCount;
    root["isNoAd"] = _isNoAd;
    root["SecondFullEnergyLeft"] = _secondFullEnergyLeft;
    root["SecondTaskGift"] = _secondTaskGift;
    root["CopyDlicPlayCount"] = _copyDlicPlayCount;
    root["CopyDlicPassed"] = _copyDlicPassed;
    root["CopyDlicShareCount"] = _copyDlicShareCount;
    for (const auto& item : _items) {
        snprintf(key, sizeof key, "item_id_%d", item.first);
        root[key] = item.second;
    }
}

void CUserInfo::saveUserInfo() {
    // Stamped before writeJson(), which copies _endMills into the JSON.
    _endMills = std::to_string(engine::Clock::wallMillis());
    Json::Value root;
    writeJson(root);
    StoredJson::store(getKEYUSERINFO(), root);
}

bool CUserInfo::getLogined() const {
    return settings()->getStringForKey("LastLoginRewardDate", "") == Zq_Tool::sharedTool()->getDate();
}

bool CUserInfo::saveData(std::map<std::string, std::string> map, std::string name) {
    // Made an object explicitly, so an empty map is stored as {} and not as null.
    Json::Value root(Json::objectValue);
    for (const auto& entry : map) root[entry.first] = entry.second;
    StoredJson::store(getKEYUSERINFO() + name, root);
    return true;
}

bool CUserInfo::readData(std::map<std::string, std::string>& map, std::string name) {
    std::string text = StoredJson::load(getKEYUSERINFO() + name);
    // Nothing stored: the caller's map is untouched. Unreadable text, by contrast, still returns
    // true below.
    if (text.empty()) return false;
    Json::Value root;
    if (!StoredJson::parse(text, root) || !root.isObject())
        engine::log("stored map %s is not a JSON object; keeping its defaults", name.c_str());
    // Members are read as text; numbers and bools give their decimal text.
    for (auto& entry : map) {
        // find() returns null for a missing member and does not insert one, as the non-const
        // operator[] would.
        const Json::Value* member =
            root.isObject() ? root.find(entry.first.data(), entry.first.data() + entry.first.size())
                            : nullptr;
        // JsonCpp counts null as convertible to text, so without the isNull() test a null member
        // would overwrite the default with "". Arrays and objects are not convertible, and
        // asString() would fail on them.
        if (member && member->isConvertibleTo(Json::stringValue) && !member->isNull())
            entry.second = member->asString();
        else if (member)
            engine::log("stored map %s: member %s is not text; keeping its default", name.c_str(),
                        entry.first.c_str());
    }
    return true;
}

void CUserInfo::initCopyInfo() {
    Zq_Tool::sharedTool(); // seeds the random numbers here, on the main thread
    // The lambda captures nothing of the profile, because the detached thread may outlive it.
    std::thread([] {
        long long millis = 0;
        // Without a server time no reset is tried until initCopyInfo() runs again.
        if (!SdkBridge::getNetTime(millis)) return;
        std::string mark = Zq_Tool::sharedTool()->millisecondToData(millis) + "0400";
        std::string now = Zq_Tool::sharedTool()->millisecondToDataMinute(millis);
        kelvo::Thread::runOnAppMainThread([mark, now] { applyCopyReset(mark, now); });
    }).detach();
}

void CUserInfo::applyCopyReset(const std::string& mark, const std::string& now) {
    // The profile is looked up again: it may have been reset since the worker started.
    CUserInfo* info = s_instance;
    if (!info) return;
    const std::string key = suffixed("LastCopyDlicResetSecTime");
    const std::string stored = settings()->getStringForKey(key, "0");
    // Resets at most once per mark, and only if the server's minute text sorts after the stored
    // mark. This is a text comparison, so both must keep the same digit layout.
    if (mark == stored || !(now > stored)) return;
    settings()->setStringForKey(key, mark);
    // With no earlier mark and the mode already passed, only the mark is recorded and the progress
    // stays.
    if (stored == "0" && info->getCopyDlicPassed()) return;
    // These setters change memory only; the JSON receives the values at the next saveUserInfo().
    info->setCopyDlicPlayCount(3);
    info->setCopyDlicPassed(false);
    info->setCopyDlicCurLever(1);
    info->setCopyDlicShareCount(1);
}
