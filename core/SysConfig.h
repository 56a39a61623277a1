// kelvo::SysConfig: the device and app information, read once from the Java side at start
// (paths, subscriber and device identifiers, project, app and channel ids, package, version,
// country); the network state and installed apps are asked on each call. The Android half,
// kelvo::SysConfigAndroid (core/android), fills it and answers the questions.
//
//   kelvo::SysConfig* sys = kelvo::SysConfig::getInstance();
//   std::string channel = sys->getMmid();
//   if (sys->get_app_installed("com.tencent.mm")) ...
//
// The getters answer copies and may be called from any thread after the first getInstance
// (made on the main thread at start). The identifiers are personal data: never log them.
#pragma once

#include <string>

namespace kelvo {

class SysConfig {
public:
    // Creates and fills the Android half once (call-once); later calls only answer it. The
    // half (core/android) registers itself at library load: see PlatformInstance.h.
    static SysConfig* getInstance();

    virtual ~SysConfig() = default;

    virtual void init() {}
    virtual int getNetState() { return 0; }

    virtual std::string getExtPath() { return _extPath; }
    virtual std::string getWritablePath() { return _writablePath; }
    virtual std::string getImsi() { return _imsi; }
    virtual std::string getImei() { return _imei; }
    virtual std::string getLsn() { return _lsn; }
    virtual std::string getMacaddress() { return _macaddress; }
    virtual std::string getMobile() { return _mobile; }
    virtual std::string getMoilemodel() { return _model; }
    virtual std::string getSystemVersion() { return _systemVersion; }
    virtual std::string getAppid() { return _appid; }
    virtual std::string getPrjid() { return _prjid; }
    virtual std::string getMmid() { return _mmid; }
    virtual std::string getMmAppid() { return _mmAppid; }
    virtual int getPayTimes() { return _payTimes; }
    virtual std::string getPackage() { return _package; }
    virtual std::string getAppName() { return _appName; }
    virtual std::string getAppVersion() { return _appVersion; }
    virtual std::string getCountry() { return _country; }
    virtual int getCountryIndex();
    virtual std::string getWeChatOpenId() { return _weChatOpenId; }
    virtual std::string getWeChatSecret() { return _weChatSecret; }
    virtual std::string getAppDownloadURL() { return _appDownloadURL; }

    virtual bool get_app_installed(const std::string& packageName);
    virtual int get_ElapsedRealtime() { return 0; }
    // {"lsn" : "...","imsi" : "...",...}: values inserted as they are; resets pay times to 0.
    virtual std::string genAppJsonString();
    virtual void setStringToPasterBoard(const std::string& text);
    virtual std::string getAdvertisingId() { return std::string(); }

    // Local date and time now, "%Y%m%d%H%M%S".
    std::string getDateString();

protected:
    SysConfig() = default;

    // 2n + 1 for the n-th code of the country list (exact case), 13 (CN) for any other.
    int initCountryIndex();

    bool _inited = false;
    std::string _extPath;
    std::string _writablePath;
    std::string _imsi;
    std::string _imei;
    std::string _lsn;
    std::string _macaddress;
    std::string _mobile;
    std::string _model;
    std::string _systemVersion;
    std::string _appid;
    std::string _prjid;
    std::string _mmid;
    std::string _mmAppid;
    std::string _package;
    std::string _appName;
    std::string _appVersion;
    int _payTimes = 0;
    std::string _country;
    std::string _weChatOpenId;
    std::string _weChatSecret;
    std::string _appDownloadURL;
    int _countryIndex = -1;
};

} // namespace kelvo
