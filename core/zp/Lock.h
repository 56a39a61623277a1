// zp::Lock: holds a package's mutex for one scope. Every operation that touches a package's
// entries, names or shared file position takes it.
#pragma once

#include <mutex>

namespace zp {

class Lock {
public:
    explicit Lock(std::mutex& mutex) : _mutex(mutex) { _mutex.lock(); }
    ~Lock() { _mutex.unlock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    std::mutex& _mutex;
};

} // namespace zp
