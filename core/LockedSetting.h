// kelvo::LockedSetting: one run-time setting read and written from any thread, each read a
// copy taken under the setting's own lock. The settings of the servers and services keep
// their values in these, in objects that are never destroyed (workers may read them while
// the process exits).
//
//   static LockedSetting<std::string>* host = new LockedSetting<std::string>("127.0.0.1:6502");
//   host->set("127.0.0.1:40123");
//   std::string now = host->get();
#pragma once

#include <mutex>
#include <utility>

namespace kelvo {

template <typename T>
class LockedSetting {
public:
    explicit LockedSetting(T initial) : _value(std::move(initial)) {}
    LockedSetting(const LockedSetting&) = delete;
    LockedSetting& operator=(const LockedSetting&) = delete;

    T get() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _value;
    }
    void set(T value) {
        std::lock_guard<std::mutex> lock(_mutex);
        _value = std::move(value);
    }

private:
    mutable std::mutex _mutex;
    T _value;
};

} // namespace kelvo
