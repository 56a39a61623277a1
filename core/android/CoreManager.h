// kelvo::CoreManager: the SDK core's start and its shut-down hook; beside it the small
// bridges to pages that the app's Java side shows: the user agreement and its accepted flag,
// web pages (browser, dialog, the app's own web view) and the activity page that the
// channel configuration names.
//
//   kelvo::CoreManager::init();                   // main thread, after the poster is installed
//   kelvo::browser::openInnerWeb(link);
//   if (!kelvo::activity::open()) ...             // no page configured, or no Java side
//
// The pages are static methods of "com/libKelvo/CoreManagerNative"; each call does nothing
// (or answers false) without a JNI environment, the class or the method.
#pragma once

#include <string>

namespace kelvo {

class CoreManager {
public:
    // The file service, the device information, then the channel configuration, whose
    // init's answer it returns.
    static bool init();
    // KelvoLoaderNative.onExit().
    static void onExit();
};

class UserAgreement {
public:
    // Shows the agreement dialog; the Java side's answer.
    static bool open();
    // The settings store's "UserAgreementAccept" (false on a fresh install).
    static bool isAccepted();
    static void accept();
};

namespace browser {
void open(const std::string& url);
void openDialogWeb(const std::string& url, const std::string& text);
void openInnerWeb(const std::string& url);
} // namespace browser

namespace activity {
// The current channel configuration's "activity" ("" when there is none).
std::string getUrl();
bool open();
} // namespace activity

} // namespace kelvo

// The same as kelvo::CoreManager::init, as a plain symbol.
extern "C" bool kelvo_CoreManager_init();
