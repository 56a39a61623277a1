// The engine's file downloader: fetches an http or https address into a file, on worker
// threads, and reports on the main thread (through the scheduler's run-on-main-thread
// queue, in a later frame).
//
//   engine::Downloader* downloader = new engine::Downloader();
//   downloader->onFileTaskSuccess = [](const engine::DownloadTask& task) { use(task.storagePath); };
//   downloader->onTaskError = [](const engine::DownloadTask& task, int code, int internal,
//                                const std::string& text) { ... };
//   downloader->createDownloadFileTask("http://host/icon.png", writable + "ad/icon.png", "icon");
//
// A file arrives whole or not at all: the bytes go to a temporary file beside the target,
// which is renamed over the target only once the transfer ended with a 2xx status. A
// refused connection, an HTTP error status, a transfer cut off before its announced length,
// a stall longer than the time-out or a cancelled transfer leaves no file under the target's
// name (an older file there is kept) and reports an error. The target's folders are made as
// needed.
//
// For each task, in order: progress reports (the latest counts, never more than one waiting
// in the queue), then either onFileTaskSuccess or onTaskError, once. Destroying the
// downloader (on the main thread) cancels what is still running; no callback comes after.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct DownloadTask {
    std::string identifier;
    std::string requestURL;
    std::string storagePath;
};

struct DownloaderHints {
    // Transfers running at once; more tasks wait their turn.
    int countOfMaxProcessingTasks = 6;
    // Seconds to connect, and seconds without a byte before a transfer is given up.
    int timeoutInSeconds = 45;
    // Appended to the temporary file's name.
    std::string tempFileNameSuffix = ".tmp";
};

class Downloader {
public:
    enum Error {
        ERROR_INVALID_PARAMS = -1,
        ERROR_OPEN_FILE_FAILED = -2, // the temporary file, its folder or the rename
        ERROR_NETWORK = -3,          // no connection, a cut-off transfer, a time-out (internal: the libcurl code)
        ERROR_HTTP = -4,             // a status other than 2xx (internal: the status)
        ERROR_CANCELLED = -5,
    };

    Downloader();
    explicit Downloader(const DownloaderHints& hints);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Starts fetching `url` into `storagePath`. An empty address or path, or one that is
    // not http or https, fails through onTaskError.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                               const std::string& identifier = "");

    // Main thread. bytesReceived: new bytes since the last report; totalBytesExpected is -1
    // while unknown.
    std::function<void(const DownloadTask& task, int64_t bytesReceived, int64_t totalBytesReceived,
                       int64_t totalBytesExpected)>
        onTaskProgress;
    std::function<void(const DownloadTask& task)> onFileTaskSuccess;
    std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal, const std::string& errorText)>
        onTaskError;

private:
    struct Core;
    struct Transfer;
    std::shared_ptr<Core> _core;
};

} // namespace engine
