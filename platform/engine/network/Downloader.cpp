// The file downloader: a queue of transfers shared with the worker threads, libcurl's easy
// interface on each worker, and the reports handed to the main thread.
#include "platform/engine/network/Downloader.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

// One task and what its worker knows of it.
struct Downloader::Transfer {
    // Filled before any worker can see it and not written afterwards, so the worker and the main
    // thread both read it without a lock.
    std::shared_ptr<DownloadTask> task;
    std::string temporaryPath;
    FILE* file = nullptr;
    // Added to by writeToFile on the worker while reportProgress reads it on the main thread,
    // hence atomic.
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> expected{-1};
    // The count last reported to the main thread (read and written there only).
    int64_t reported = 0;
    // A progress report is waiting in the main-thread queue.
    std::atomic<bool> progressQueued{false};
};

// Shared by the downloader and its workers; the workers keep it alive past the downloader.
struct Downloader::Core {
    // Not atomic, so only main-thread code may read it. Queued reports hold the core and look here
    // when they run; one that outlives the downloader finds null and calls nobody.
    Downloader* owner; // cleared (on the main thread) when the downloader goes
    DownloaderHints hints;
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::deque<std::shared_ptr<Transfer>> waiting;
    // Guarded by mutex, like waiting: the two must change together or a task could be queued with
    // no worker left to take it.
    int workers = 0;

    explicit Core(Downloader* d, const DownloaderHints& h) : owner(d), hints(h) {}
};

namespace {

std::atomic<unsigned> s_transferNumber{0};

void post(std::function<void()> report) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(report));
}

void initCurlOnce() {
    // libcurl's global setup is not guaranteed to be thread-safe, so it has to be finished before
    // any worker calls curl_easy_init. Later downloaders find the flag set and skip it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t writeToFile(char* data, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<std::pair<FILE*, std::atomic<int64_t>*>*>(userData);
    size_t written = std::fwrite(data, size, count, transfer->first);
    *transfer->second += static_cast<int64_t>(written * size);
    // A count below what libcurl offered makes it end the transfer with a write error. If 16384
    // bytes are offered and the disk takes 4096, received grows by 4096 and the task fails with
    // ERROR_NETWORK.
    return written * size;
}

struct ProgressData {
    std::atomic<bool>* cancelled;
    std::atomic<int64_t>* expected;
    std::function<void()> report;
};

// libcurl calls this repeatedly on the worker, also while no data moves, which is how a cancel
// gets through to a stalled transfer. A total of 0 means the length is unknown, so expected keeps
// its -1.
int onCurlProgress(void* userData, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* data = static_cast<ProgressData*>(userData);
    if (data->cancelled->load()) return 1; // aborts the transfer
    if (total > 0) data->expected->store(total);
    if (now > 0) data->report();
    return 0;
}

bool isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace

Downloader::Downloader() : Downloader(DownloaderHints()) {}

Downloader::Downloader(const DownloaderHints& hints) : _core(std::make_shared<Core>(this, hints)) {
    // With a limit of 0 createDownloadFileTask would never start a worker, and its tasks would
    // wait for ever.
    if (_core->hints.countOfMaxProcessingTasks < 1) _core->hints.countOfMaxProcessingTasks = 1;
    initCurlOnce();
}

// Does not wait for the workers, which are detached. A running transfer notices the flag in
// onCurlProgress, and a worker between transfers notices it before taking the next one. The owner
// is cleared here on the main thread, where the reports run, so no report can be halfway through
// reading it.
Downloader::~Downloader() {
    _core->owner = nullptr;
    _core->cancelled = true;
    std::lock_guard<std::mutex> lock(_core->mutex);
    _core->waiting.clear();
}

namespace {

// Main thread: the latest counts of a transfer, unless the downloader is gone.
template <typename Core, typename Transfer>
void reportProgress(const std::shared_ptr<Core>& core, const std::shared_ptr<Transfer>& transfer) {
    // Cleared before the count is read: bytes that arrive after the read can then queue a new
    // report. In the other order they could go unreported until the end of the transfer. The
    // function is a template because Core and Transfer are private to Downloader and cannot be
    // named here.
    transfer->progressQueued = false;
    Downloader* owner = core->owner;
    const int64_t total = transfer->received.load();
    if (!owner || total <= transfer->reported) return;
    // With 3000 bytes reported and 5000 received, the callback gets a step of 2000 and a total of
    // 5000. Without new bytes the function has already returned.
    const int64_t step = total - transfer->reported;
    transfer->reported = total;
    if (owner->onTaskProgress) owner->onTaskProgress(*transfer->task, step, total, transfer->expected.load());
}

} // namespace

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
    auto task = std::make_shared<DownloadTask>();
    task->identifier = identifier;
    task->requestURL = url;
    task->storagePath = storagePath;
    std::shared_ptr<Core> core = _core;

    // The empty tests come first because back() on an empty string is undefined. A path ending in
    // a slash names a folder, not a file.
    if (url.empty() || storagePath.empty() || !isWebAddress(url) || storagePath.back() == '/') {
        // Even an immediate failure goes through the queue, so the caller already holds the
        // returned task when onTaskError runs.
        post([core, task] {
            if (Downloader* owner = core->owner)
                if (owner->onTaskError)
                    owner->onTaskError(*task, ERROR_INVALID_PARAMS, 0, "invalid address or storage path");
        });
        return task;
    }

    auto transfer = std::make_shared<Transfer>();
    transfer->task = task;
    // The number is unique in this process, so two tasks for the same target never write into one
    // temporary file. The first task for "ad/icon.png" with the default suffix uses
    // "ad/icon.png.1.tmp".
    transfer->temporaryPath =
        storagePath + "." + std::to_string(++s_transferNumber) + core->hints.tempFileNameSuffix;

    bool startWorker = false;
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        core->waiting.push_back(transfer);
        // With the default limit of 6, a seventh task finds six workers and starts none; whichever
        // worker finishes first takes it from the queue.
        if (core->workers < core->hints.countOfMaxProcessingTasks) {
            ++core->workers;
            startWorker = true;
        }
    }
    if (!startWorker) return task;

    // A worker runs transfers until none waits; it holds the core, never the downloader.
    std::thread([core] {
        while (true) {
            std::shared_ptr<Transfer> next;
            {
                std::lock_guard<std::mutex> lock(core->mutex);
                // The empty test and the decrement share one lock with the push above. A task is
                // therefore either seen here, or pushed after the count has dropped, in which case
                // it starts a new worker.
                if (core->waiting.empty() || core->cancelled) {
                    --core->workers;
                    return;
                }
                next = core->waiting.front();
                core->waiting.pop_front();
            }
            const DownloadTask& t = *next->task;
            int code = 0, internal = 0;
            std::string text;

            std::error_code ec;
            fs::path folder = fs::path(t.storagePath).parent_path();
            // A failure is not checked here because fopen then fails too and reports it. A bare
            // file name has no parent folder and skips this.
            if (!folder.empty()) fs::create_directories(folder, ec);
            FILE* file = std::fopen(next->temporaryPath.c_str(), "wb");
            if (!file) {
                code = ERROR_OPEN_FILE_FAILED;
                text = "cannot create " + next->temporaryPath;
            } else {
                CURL* curl = curl_easy_init();
                char errorBuffer[CURL_ERROR_SIZE] = {};
                std::pair<FILE*, std::atomic<int64_t>*> sink{file, &next->received};
                std::weak_ptr<Transfer> weak = next;
                ProgressData progress{&core->cancelled, &next->expected, [core, weak] {
                                          auto transfer = weak.lock();
                                          // exchange answers the earlier value, so only the first
                                          // call since the last report posts one; the others
                                          // return and their bytes are counted when that report
                                          // runs.
                                          if (!transfer || transfer->progressQueued.exchange(true)) return;
                                          post([core, transfer] { reportProgress(core, transfer); });
                                      }};
                const long timeout = core->hints.timeoutInSeconds > 0 ? core->hints.timeoutInSeconds : 45;
                curl_easy_setopt(curl, CURLOPT_URL, t.requestURL.c_str());
                curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
                curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
                // Keeps libcurl from using signals for its time-outs, which does not work with
                // several threads.
                curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
                // Gives up when the speed stays below 1 byte per second for the whole time-out.
                // There is no limit on total duration, so a slow but moving transfer may take as
                // long as it needs.
                curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
                curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
                curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
                // Progress is off by default in libcurl; without this line onCurlProgress would
                // never run and a cancel could not stop the transfer.
                curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
                curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onCurlProgress);
                curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
                curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
                const CURLcode result = curl_easy_perform(curl);
                long status = 0;
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
                curl_easy_cleanup(curl);
                // Buffered bytes may only reach the disk here, so a full disk can show up as a
                // failed close. The close must come before the rename or the removal.
                const bool closed = std::fclose(file) == 0;

                // Tested first because an aborted transfer also gives a libcurl error, which would
                // otherwise be reported as ERROR_NETWORK.
                if (core->cancelled) {
                    code = ERROR_CANCELLED;
                    text = "cancelled";
                } else if (result != CURLE_OK) {
                    code = ERROR_NETWORK;
                    internal = result;
                    // libcurl does not fill the buffer for every error, hence the general text as
                    // a fallback.
                    text = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
                } else if (status < 200 || status > 299) {
                    code = ERROR_HTTP;
                    internal = static_cast<int>(status);
                    text = "HTTP status " + std::to_string(status);
                } else if (!closed) {
                    code = ERROR_OPEN_FILE_FAILED;
                    text = "cannot write " + next->temporaryPath;
                } else {
                    fs::rename(next->temporaryPath, t.storagePath, ec);
                    if (ec) {
                        code = ERROR_OPEN_FILE_FAILED;
                        text = "cannot rename to " + t.storagePath;
                    }
                }
            }
            if (code != 0) fs::remove(next->temporaryPath, ec);

            // The last counts go out first, so progress reaches the full size before the success
            // callback even if no report was queued for the final bytes.
            post([core, next, code, internal, text] {
                reportProgress(core, next);
                Downloader* owner = core->owner;
                if (!owner) return;
                if (code == 0) {
                    if (owner->onFileTaskSuccess) owner->onFileTaskSuccess(*next->task);
                } else if (owner->onTaskError) {
                    owner->onTaskError(*next->task, code, internal, text);
                }
            });
        }
    }).detach();
    return task;
}

} // namespace engine
