// host::HostAds: the host's hold on the Java side's ads. At start it has every call the ad
// class (com/libAD/ADManagerNative) receives written to the log (host::HostCallLog) and
// turns the ad class's answering mode on (standin.AdAnswers): loads report loaded, opens
// report shown, their result, then closed, from a Java thread. The script's `ad ready` and
// `ad result` then set its answers for a position.
//
//   host::HostAds::install(vm);                            // before the game starts
//   host::HostAds::setReady("home_mfzs", false, error);    // its type's loads fail
//   host::HostAds::setResult("home_mfzs", 1, error);       // videos left before their end
//
// The Java side sees no position in a load or an open, only the item's agent and ad type:
// a position's answers are set for each of its agents with its type, so positions that
// share a type and an agent share them. A position must be in the adopted ad configuration.
#pragma once

#include <jni.h>

#include <string>

namespace host {

class HostAds {
public:
    // Main thread, once. False (with a message on stderr) when the Java side lacks a part.
    static bool install(JavaVM* vm);
    static bool setReady(const std::string& position, bool on, std::string& error);
    static bool setResult(const std::string& position, int code, std::string& error);
};

} // namespace host
