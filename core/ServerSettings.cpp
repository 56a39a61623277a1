// The server settings, starting from the build's values.
#include "core/ServerSettings.h"

#include "core/LockedSetting.h"

#ifndef KELVO_CHANNEL_SERVER
// Applies only when the build defines no value of its own; whatever the build passes must be a
// string literal too, as it initializes a std::string setting below.
#define KELVO_CHANNEL_SERVER "127.0.0.1:6502"
#endif
#ifndef KELVO_TIME_SERVER
#define KELVO_TIME_SERVER "127.0.0.1:8998"
#endif
#ifndef KELVO_SIGN_SALT
#define KELVO_SIGN_SALT "00000000"
#endif

namespace kelvo {

namespace {

// Three separate settings: changing one leaves the other two alone, and two getters called in a
// row do not form one snapshot.
struct Values {
    LockedSetting<std::string> channel{KELVO_CHANNEL_SERVER};
    LockedSetting<std::string> time{KELVO_TIME_SERVER};
    LockedSetting<std::string> salt{KELVO_SIGN_SALT};
};

// Never destroyed: worker threads may read it while the process exits.
Values& values() {
    // The first getter or setter call builds the defaults, so an override is stored after them and
    // wins.
    static Values* v = new Values;
    return *v;
}

} // namespace

std::string ServerSettings::channelServer() {
    return values().channel.get();
}
std::string ServerSettings::timeServer() {
    return values().time.get();
}
std::string ServerSettings::signSalt() {
    return values().salt.get();
}

void ServerSettings::setChannelServer(const std::string& hostAndPort) {
    values().channel.set(hostAndPort);
}
void ServerSettings::setTimeServer(const std::string& hostAndPort) {
    values().time.set(hostAndPort);
}
void ServerSettings::setSignSalt(const std::string& salt) {
    values().salt.set(salt);
}

} // namespace kelvo
