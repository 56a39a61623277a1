// The server settings, starting from the build's values.
#include "core/ServerSettings.h"

#include <mutex>

#ifndef KELVO_CHANNEL_SERVER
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

struct Values {
    std::mutex mutex;
    std::string channel = KELVO_CHANNEL_SERVER;
    std::string time = KELVO_TIME_SERVER;
    std::string salt = KELVO_SIGN_SALT;
};

// Never destroyed: worker threads may read it while the process exits.
Values& values() {
    static Values* v = new Values;
    return *v;
}

std::string read(std::string Values::*field) {
    std::lock_guard<std::mutex> lock(values().mutex);
    return values().*field;
}

void write(std::string Values::*field, const std::string& value) {
    std::lock_guard<std::mutex> lock(values().mutex);
    values().*field = value;
}

} // namespace

std::string ServerSettings::channelServer() {
    return read(&Values::channel);
}
std::string ServerSettings::timeServer() {
    return read(&Values::time);
}
std::string ServerSettings::signSalt() {
    return read(&Values::salt);
}

void ServerSettings::setChannelServer(const std::string& hostAndPort) {
    write(&Values::channel, hostAndPort);
}
void ServerSettings::setTimeServer(const std::string& hostAndPort) {
    write(&Values::time, hostAndPort);
}
void ServerSettings::setSignSalt(const std::string& salt) {
    write(&Values::salt, salt);
}

} // namespace kelvo
