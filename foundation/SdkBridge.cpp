// The SDK-core calls, each with a replaceable source for tests.
#include "foundation/SdkBridge.h"

#include "core/SysConfig.h"
#include "core/Thread.h"
#include "core/Utils.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

std::mutex sourceMutex;
std::function<bool(long long&)> netTimeSource;
std::function<std::string()> countrySource;
std::function<void(std::function<void()>)> mainThreadPoster;

std::atomic<bool> mainMarked{false};
std::thread::id mainThreadId;

} // namespace

void SdkBridge::runOnAppMainThread(std::function<void()> task) {
    std::function<void(std::function<void()>)> poster;
    {
        std::lock_guard<std::mutex> lock(sourceMutex);
        poster = mainThreadPoster;
    }
    if (poster)
        poster(std::move(task));
    else
        kelvo::Thread::runOnAppMainThread(task);
}

void SdkBridge::setOnRequestAppMainThreadCallback(std::function<void(std::function<void()>)> poster) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    mainThreadPoster = std::move(poster);
}

void SdkBridge::markAppMainThread() {
    static std::once_flag once;
    std::call_once(once, [] {
        mainThreadId = std::this_thread::get_id();
        mainMarked.store(true, std::memory_order_release);
    });
}

bool SdkBridge::isAppMainThread() {
    if (!mainMarked.load(std::memory_order_acquire)) return true;
    return std::this_thread::get_id() == mainThreadId;
}

std::string SdkBridge::getDate() {
    return kelvo::utils::getDate();
}

bool SdkBridge::getNetTime(long long& millis) {
    std::function<bool(long long&)> source;
    {
        std::lock_guard<std::mutex> lock(sourceMutex);
        source = netTimeSource;
    }
    return source ? source(millis) : kelvo::utils::getNetTime(millis);
}

void SdkBridge::setNetTimeSource(std::function<bool(long long&)> source) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    netTimeSource = std::move(source);
}

std::string SdkBridge::getCountry() {
    std::function<std::string()> source;
    {
        std::lock_guard<std::mutex> lock(sourceMutex);
        source = countrySource;
    }
    return source ? source() : kelvo::SysConfig::getInstance()->getCountry();
}

void SdkBridge::setCountrySource(std::function<std::string()> source) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    countrySource = std::move(source);
}
