// The host's driver: script commands turned into frames, touches, keys and lifecycle
// events of the running game, with simulated time at 60 frames a second.
#pragma once

#include "host/Script.h"

#include <cstddef>

namespace host {

class HostDriver : public ScriptDriver {
public:
    void frames(int count) override;
    void wait(double seconds) override;
    void touch(float x, float y) override;
    void swipe(float x1, float y1, float x2, float y2) override;
    bool tap(const std::string& name, std::string& error) override;
    void back() override;
    void background() override;
    void foreground() override;
    std::string dump() override;
    std::string log() override;
    bool adReady(const std::string& position, bool on, std::string& error) override;
    bool adResult(const std::string& position, int code, std::string& error) override;
    bool type(const std::string& text, std::string& error) override;
    bool popup(const std::string& className, std::string& error) override;

private:
    size_t _logShown = 0;
};

} // namespace host
