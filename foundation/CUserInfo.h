// CUserInfo: the player's profile, one process-wide object of the main thread: energy, the
// two currencies, counters, flags, the profile's booster counts, the side-mode counters and
// the countdowns (energy regeneration, unlimited energy, novice gift). It is stored as one
// scrambled JSON text under "TY_2" (StoredJson) and loaded at the first sharedUserInfo(),
// which also settles the time spent away (the catch-up) and makes the first-run grants.
//
// Balances change only through their setters (CUserInfoBalances.cpp), which report spending
// to the tasks and post "MSG_CHANGE_COIN", "MSG_CHANGE_CATCOIN", "MSG_CHANGE_ENERGY" or
// "MSG_CHANGE_TOOL" so that counters on screen refresh. Booster and item counts live apart
// from the JSON under "TOOL_STORE_NUM_KEY_%d".
#pragma once

#include <map>
#include <string>

namespace Json {
class Value;
}

enum E_LEVEL_MOTION { LEVEL_MOTION_NONE = 0, LEVEL_MOTION_NEXT = 1 };

class CUserInfo {
public:
    static CUserInfo* sharedUserInfo();
    // Deletes the profile; the next sharedUserInfo() loads it again from storage.
    static void resetUserInfo();
    // The profile object if it exists, without creating it.
    static CUserInfo* existingUserInfo() { return s_instance; }

    static const char* getKEYUSERINFO() { return "TY_2"; }
    static const char* getKEYLEVERLIST() { return "TY_1"; }
    static const char* getKEYHEROLIST() { return "TY_3"; }

    // Regeneration period in seconds: 300 for a VIP profile, 600 otherwise.
    static constexpr unsigned kEnergyPeriod = 600;
    static constexpr unsigned kVipEnergyPeriod = 300;
    // The fixed ceiling of addEnergy and of the unlimited-energy fill.
    static constexpr unsigned kEnergyCap = 30;

    void init();
    void saveUserInfo();

    // True when today's sign-in reward was taken: "LastLoginRewardDate" (where the sign-in
    // popup stores the day's date, without the profile suffix) equals today's local date.
    bool getLogined() const;

    // A scrambled JSON object of texts under "TY_2" + name (flushed); always true.
    static bool saveData(std::map<std::string, std::string> map, std::string name);
    // For each key already in `map`, the stored member of that name (the map's own value
    // when missing); true when something was stored.
    static bool readData(std::map<std::string, std::string>& map, std::string name);

    // The side-mode daily reset: asks the time server on a worker thread, then settles on
    // the main thread.
    void initCopyInfo();

    // --- Plain values -------------------------------------------------------------------
    unsigned getStars() const { return _stars; }
    void setStars(unsigned v) { _stars = v; }
    unsigned getPlays() const { return _plays; }
    void setPlays(unsigned v) { _plays = v; }
    unsigned getWins() const { return _wins; }
    void setWins(unsigned v) { _wins = v; }
    unsigned getHighscore() const { return _highscore; }
    void setHighscore(unsigned v) { _highscore = v; }
    const std::string& getUsername() const { return _username; }
    void setUsername(const std::string& v) { _username = v; }
    const std::string& getNickname() const { return _nickname; }
    void setNickname(const std::string& v) { _nickname = v; }
    const std::string& getRankname() const { return _rankname; }
    void setRandname(const std::string& v) { _rankname = v; }
    int getVideoPlayCount() const { return _videoPlayCount; }
    void setVideoPlayCount(int v) { _videoPlayCount = v; }
    int getVideoPlayFreeCount() const { return _videoPlayFreeCount; }
    void setVideoPlayFreeCount(int v) { _videoPlayFreeCount = v; }
    bool getIsNoAd() const { return _isNoAd; }
    void setIsNoAd(bool v) { _isNoAd = v; }

    virtual int getSecondFullEnergyLeft() const { return _secondFullEnergyLeft; }
    virtual void setSecondFullEnergyLeft(int v) { _secondFullEnergyLeft = v; }
    virtual int getCopyDlicPlayCount() const { return _copyDlicPlayCount; }
    virtual void setCopyDlicPlayCount(int v) { _copyDlicPlayCount = v; }
    virtual bool getCopyDlicPassed() const { return _copyDlicPassed; }
    virtual void setCopyDlicPassed(bool v) { _copyDlicPassed = v; }
    virtual int getCopyDlicCurLever() const { return _copyDlicCurLever; }
    virtual void setCopyDlicCurLever(int v) { _copyDlicCurLever = v; }
    virtual int getCopyDlicShareCount() const { return _copyDlicShareCount; }
    virtual void setCopyDlicShareCount(int v) { _copyDlicShareCount = v; }
    virtual bool getIsUnlockNewLever() const { return _isUnlockNewLever; }
    virtual void setIsUnlockNewLever(bool v) { _isUnlockNewLever = v; }
    virtual int getSecondTaskGift() const { return _secondTaskGift; }
    virtual void setSecondTaskGift(int v) { _secondTaskGift = v; }
    virtual E_LEVEL_MOTION getLevelMotion() const { return _levelMotion; }
    virtual void setLevelMotion(E_LEVEL_MOTION v) { _levelMotion = v; }
    virtual bool getMusicEnabled() const { return _musicEnable; }
    virtual void setMusicEnabled(bool v) { _musicEnable = v; }

    // The five booster counters of the profile record ("tool_0" to "tool_4").
    unsigned getRecordToolCount(int index) const;
    // Item id to count, one entry per row of the item bag table ("item_id_%d").
    const std::map<int, int>& getItemCounts() const { return _items; }

    // --- Balances (CUserInfoBalances.cpp) -----------------------------------------------
    unsigned getCoins() const { return _coins; }
    unsigned getCatCoins() const { return _catcoins; }
    unsigned getEnergys() const { return _energys; }
    void setCoins(unsigned n);
    void addCoins(int d);
    void setCatCoins(unsigned n);
    void addCatCoins(int d);
    void setEnergys(unsigned n);
    // Energy + d within [0, 30]; nothing while unlimited energy runs, and no spending while
    // the all-full-energy flag is set. Posts "MSG_CHANGE_ENERGY"; not saved.
    void addEnergy(int d);

    bool getOneDayFullEnergy() const { return _secondFullEnergyLeft > 0; }
    void setOneDayFullEnergy(bool on);
    void setFullEnergyOfSecondTime(int seconds);
    bool getTaskNoviceGift() const { return _secondTaskGift > 0; }
    void setTaskNoviceGift(bool on);

    // Stored booster and item counts ("TOOL_STORE_NUM_KEY_%d", default 0).
    static int getToolNum(int id);
    void setToolNum(unsigned count, int id);
    void addToolNum(int n, int id);
    // Pays for booster `type` (0, 2, 4, 6 or 7) used in a level: a stored one, else its coin
    // cost. 0 for another type or one without an order; otherwise 1, also when neither a
    // stored one nor enough coins were there (nothing changes then): callers check first.
    int useToolOfCost(int type);

    // --- Public members read and written directly by the screens ------------------------
    unsigned maxEnergys = 30;
    bool allFullEnergy = false;
    bool pennyAchive = false;
    bool limitAchive = false;
    bool vipAchive = false;
    unsigned energySeconds = kEnergyPeriod;
    unsigned unlocks = 1;
    unsigned contiousLoginDay = 0;
    std::string freegetSegment;
    // A free-energy code was redeemed in this run (not saved).
    bool freegetRedeemed = false;

    // The regeneration period of this profile.
    unsigned energyPeriod() const { return vipAchive ? kVipEnergyPeriod : kEnergyPeriod; }

    virtual ~CUserInfo() = default;

private:
    CUserInfo() = default;
    static CUserInfo* s_instance;

    void grantFirstRun();
    void readFields(const Json::Value& root);
    void catchUp(long long elapsedSeconds);
    void writeJson(Json::Value& root) const;
    // Reports spending of `amount` of `what` to the consumption tasks, total then daily.
    static void reportSpending(int amount, int what);
    // Stores a balance and posts `message` when it changed; saves the profile.
    void storeBalance(unsigned& balance, unsigned n, const char* message);
    // Settles the side-mode reset on the main thread with the server's day texts.
    static void applyCopyReset(const std::string& mark, const std::string& now);

    unsigned _energys = 30;
    unsigned _coins = 0;
    unsigned _catcoins = 0;
    unsigned _highscore = 0;
    unsigned _wins = 0;
    unsigned _plays = 0;
    unsigned _stars = 0;
    std::string _username, _nickname, _rankname;
    unsigned _tools[5] = {0, 0, 0, 0, 0};
    std::string _endMills;
    bool _musicEnable = true;
    int _videoPlayCount = 3;
    int _videoPlayFreeCount = 20;
    bool _isNoAd = false;
    int _secondFullEnergyLeft = 0;
    int _secondTaskGift = 0;
    int _copyDlicPlayCount = 3;
    bool _copyDlicPassed = false;
    int _copyDlicShareCount = 1;
    int _copyDlicCurLever = 1;
    bool _isUnlockNewLever = false;
    E_LEVEL_MOTION _levelMotion = LEVEL_MOTION_NONE;
    std::map<int, int> _items;
    long long _loadMillis = 0;
};
