// The file downloader against loopback servers: a file arrives whole under its name, with
// progress and completion on the main thread in later frames; a 404, a refused connection,
// a transfer cut off mid-file, a stalled server, bad arguments and a downloader destroyed
// mid-transfer leave no file (partial or temporary) under the target's name.
#include "platform/engine/network/Downloader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttp.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::Downloader;
using engine::DownloadTask;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// A body of `n` bytes that differ from place to place.
std::string bytes(size_t n) {
    std::string b(n, '\0');
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    return b;
}

class DownloaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "downloader-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        downloader.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }

    // A downloader whose reports are recorded, each checked to come on the main thread.
    void make(const engine::DownloaderHints& hints = engine::DownloaderHints()) {
        downloader = std::make_unique<Downloader>(hints);
        downloader->onTaskProgress = [this](const DownloadTask& task, int64_t step, int64_t total, int64_t expected) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            progress.push_back({task.identifier, step, total, expected});
        };
        downloader->onFileTaskSuccess = [this](const DownloadTask& task) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            done.push_back(task.identifier + " ok " + readFile(task.storagePath).substr(0, 0));
        };
        downloader->onTaskError = [this](const DownloadTask& task, int code, int internal, const std::string&) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            done.push_back(task.identifier + " error " + std::to_string(code) + " " + std::to_string(internal));
        };
    }
    // Frames until `n` tasks ended, giving the workers a moment between frames (bounded).
    bool untilEnded(size_t n) {
        return until(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done.size() >= n;
            },
            10000);
    }
    std::vector<std::string> files(const std::string& folder) const {
        std::vector<std::string> names;
        // A worker may remove a temporary file meanwhile: nothing here looks a file up again.
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            std::error_code ec;
            if (e.is_regular_file(ec)) names.push_back(e.path().lexically_relative(dir).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    struct Progress {
        std::string id;
        int64_t step, total, expected;
    };

    std::string dir;
    std::thread::id mainThread;
    std::unique_ptr<Downloader> downloader;
    std::vector<Progress> progress;
    std::vector<std::string> done;

    const std::string body = bytes(300000);
    testing_support::HttpServer server{[this](httplib::Server& s) {
        s.Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "image/png");
        });
        s.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Get("/moved.png", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/icon.png"); });
        // Announces the whole body, sends half, then closes the connection.
        s.Get("/cut.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(body.size(), "image/png",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= body.size() / 2) return false;
                                         sink.write(body.data(), body.size() / 2);
                                         return true;
                                     });
        });
    }};
};

TEST_F(DownloaderTest, FileArrivesWholeWithProgressOnTheMainThread) {
    make();
    const std::string target = dir + "/ad/sub/icon.png";
    auto task = downloader->createDownloadFileTask(server.url("/icon.png"), target, "icon");
    EXPECT_EQ(task->identifier, "icon");
    EXPECT_EQ(task->storagePath, target);
    EXPECT_TRUE(done.empty()); // never within the call
    ASSERT_TRUE(untilEnded(1));
    EXPECT_EQ(done, std::vector<std::string>{"icon ok "});
    EXPECT_EQ(readFile(target), body);
    EXPECT_EQ(files(dir), std::vector<std::string>{"ad/sub/icon.png"}); // no temporary file left
    ASSERT_FALSE(progress.empty());
    int64_t sum = 0;
    for (const Progress& p : progress) {
        EXPECT_EQ(p.id, "icon");
        EXPECT_GT(p.step, 0);
        sum += p.step;
        EXPECT_EQ(p.total, sum);
    }
    EXPECT_EQ(progress.back().total, static_cast<int64_t>(body.size()));
    EXPECT_EQ(progress.back().expected, static_cast<int64_t>(body.size()));
}

TEST_F(DownloaderTest, RedirectIsFollowed) {
    make();
    downloader->createDownloadFileTask(server.url("/moved.png"), dir + "/moved.png", "m");
    ASSERT_TRUE(untilEnded(1));
    EXPECT_EQ(done, std::vector<std::string>{"m ok "});
    EXPECT_EQ(readFile(dir + "/moved.png"), body);
}

// Each failure reports once, leaves nothing under the target's name, and keeps an older
// file there as it was.
TEST_F(DownloaderTest, FailuresLeaveNoFile) {
    make();
    std::ofstream(dir + "/old.png") << "older copy";
    downloader->createDownloadFileTask(server.url("/missing.png"), dir + "/missing.png", "404");
    downloader->createDownloadFileTask(server.url("/cut.png"), dir + "/cut.png", "cut");
    downloader->createDownloadFileTask(server.url("/cut.png"), dir + "/old.png", "cut-over-old");
    downloader->createDownloadFileTask("http://" + testing_support::refusedAddress() + "/a.png", dir + "/refused.png",
                                       "refused");
    ASSERT_TRUE(untilEnded(4));
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"404 error -4 404", "cut error -3 18", "cut-over-old error -3 18",
                                              "refused error -3 7"}));
    EXPECT_EQ(files(dir), std::vector<std::string>{"old.png"});
    EXPECT_EQ(readFile(dir + "/old.png"), "older copy");
}

TEST_F(DownloaderTest, BadArgumentsFailInALaterFrame) {
    make();
    downloader->createDownloadFileTask("", dir + "/a.png", "empty-url");
    downloader->createDownloadFileTask(server.url("/icon.png"), "", "empty-path");
    downloader->createDownloadFileTask("file:///etc/hostname", dir + "/b.png", "file");
    downloader->createDownloadFileTask("ftp://127.0.0.1/x", dir + "/c.png", "ftp");
    downloader->createDownloadFileTask(server.url("/icon.png"), dir + "/", "folder");
    EXPECT_TRUE(done.empty());
    frames(1);
    EXPECT_EQ(done, (std::vector<std::string>{"empty-url error -1 0", "empty-path error -1 0", "file error -1 0",
                                              "ftp error -1 0", "folder error -1 0"}));
    EXPECT_TRUE(files(dir).empty());
}

// A server that takes the connection and never sends a byte: given up after the time-out.
TEST_F(DownloaderTest, StalledServerTimesOut) {
    engine::DownloaderHints hints;
    hints.timeoutInSeconds = 1;
    make(hints);
    testing_support::SilentServer silent;
    downloader->createDownloadFileTask("http://" + silent.address() + "/slow.png", dir + "/slow.png", "slow");
    frames(20); // the frames go on meanwhile
    EXPECT_TRUE(done.empty());
    ASSERT_TRUE(untilEnded(1));
    EXPECT_EQ(done, std::vector<std::string>{"slow error -3 28"});
    EXPECT_TRUE(files(dir).empty());
}

// One transfer at a time: the second waits for the first, and both arrive.
TEST_F(DownloaderTest, TasksBeyondTheLimitWaitTheirTurn) {
    engine::DownloaderHints hints;
    hints.countOfMaxProcessingTasks = 1;
    make(hints);
    downloader->createDownloadFileTask(server.url("/icon.png"), dir + "/1.png", "1");
    downloader->createDownloadFileTask(server.url("/icon.png"), dir + "/2.png", "2");
    ASSERT_TRUE(untilEnded(2));
    EXPECT_EQ(done, (std::vector<std::string>{"1 ok ", "2 ok "}));
    EXPECT_EQ(readFile(dir + "/2.png"), body);
}

// Destroyed while a transfer hangs: no report comes, and the transfer is given up and
// removes its temporary file.
TEST_F(DownloaderTest, DestroyedDownloaderReportsNothing) {
    make();
    testing_support::SilentServer silent;
    downloader->createDownloadFileTask("http://" + silent.address() + "/slow.png", dir + "/slow.png", "slow");
    downloader->createDownloadFileTask(server.url("/icon.png"), dir + "/late.png", "late");
    ASSERT_TRUE(until(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return silent.connected();
        },
        10000));
    downloader.reset();
    EXPECT_TRUE(until(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return files(dir).empty() || files(dir) == std::vector<std::string>{"late.png"};
        },
        10000));
    frames(5);
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(fs::exists(dir + "/slow.png"));
}

} // namespace
