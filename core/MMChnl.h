// kelvo::MMChnl: one channel configuration, the named switches and texts that the channel
// server hands to each install, every reply key also readable as text. Two kinds:
// kelvo::MMChnlLocal, the packaged "MMChnl.xml" overlaid by the last saved server reply, and
// kelvo::MMChnlNet, downloaded from the channel server on a worker thread. Their owner is
// kelvo::MMChnlManager.
//
//   <response><resultCode>0</resultCode><activity> http://... </activity>...</response>
//
//   if (const char* url = chnl->getValueForKey("apiGet")) ...   // trimmed text, null if absent
//
// A copy is filled once and not changed after its initialised flag is set, so readers on
// other threads that see the flag see the whole copy.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace kelvo {

class MMChnl {
public:
    MMChnl() = default;
    virtual ~MMChnl() = default;
    MMChnl(const MMChnl&) = delete;
    MMChnl& operator=(const MMChnl&) = delete;

    // Parses a reply; false for empty text, text that is not XML or has no "response", or a
    // refused reply. The text is kept as the raw text unless it is empty.
    virtual bool initParam(const std::string& text);
    // Fills the key map from the child elements of "response" (as Boost's XML reader gives
    // it) and, unless "resultCode" is not zero, the fields whose keys are present.
    virtual bool initWithElement(const boost::property_tree::ptree& element);
    virtual bool genMMChnl() { return false; }
    // The raw text last given to initParam.
    virtual std::string getMMChnl() { return _raw; }

    const char* getValueForKey(const char* key) const;

    int mm = 1;
    int tesmo = 0;
    int more = 0;
    int gift = 0;
    int audit = 0;
    std::string headline;
    std::string bonus;
    std::string activity;
    int wxshare = 0;
    int64_t timestamp = 0;
    std::string timesegment;
    std::string giftSequence;
    std::string adSequence;
    int reserved = -1; // no key sets it
    int freeBtn = 0;
    int lottery = 0;
    int wxpay = 0;
    int wxred = 0;
    int ad = 1;

private:
    std::string _raw;
    std::map<std::string, std::string> _keys;
};

class MMChnlLocal : public MMChnl {
public:
    // "MMChnl.xml" (packages, then the APK assets); unless its "Debug" is 1, the saved reply
    // over it. True when either loaded.
    bool genMMChnl() override;
    bool isInited() const { return _inited.load(std::memory_order_acquire); }

    // Keeps a server reply in the settings store under "MMChnl" and flushes at once.
    static void saveMMChnlToFile(const std::string& text);

private:
    std::atomic<bool> _inited{false};
};

class MMChnlNet : public MMChnl {
public:
    // The request "http://<channel server>/MmChnl?value=" + base64 of the identity.
    void genUrl();
    const std::string& url() const { return _url; }
    // Asks the channel server until it answers 200 (tries start one retry interval apart),
    // then parses the reply; answers whether it was accepted. Blocks: runs on a worker.
    // False at once when the process is exiting.
    bool genMMChnl() override;
    bool isInited() const { return _inited.load(std::memory_order_acquire); }

    // The seam for tests: the time between the starts of two tries (120 s).
    static void setRetryInterval(std::chrono::nanoseconds interval);

private:
    std::atomic<bool> _inited{false};
    std::string _url;
};

} // namespace kelvo
