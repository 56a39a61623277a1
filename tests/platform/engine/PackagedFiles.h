// Fixture of the engine's kit tests (UI, animation, audio, shaders): a running scene
// (EngineTest) and the files a test needs packed into "kit.zpk" by the package writer and
// mounted as the game's start does, so every reader goes through the real file service and
// package reader. Also writers for PNG headers, property lists and the log lines.
//
//   pack({{"res/a.csb", layoutJson}, {"ui/b.png", png(40, 20)}});
#pragma once

#include "core/android/FileUtilsAndroid.h"
#include "core/zp/FileUtils.h"
#include "platform/android/AssetManager.h"
#include "platform/android/Log.h"
#include "tests/core/CoreFiles.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class PackagedFiles : public EngineTest {
protected:
    using Members = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override {
        EngineTest::SetUp();
        kelvo::FileUtilsAndroid::installForwarding(); // as loading the library does
        kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(_files.assets()));
        ndk::LogSink::clear();
    }

    // Packs the members into a new package and mounts it in front of the ones before.
    void pack(const Members& members) {
        const std::string name = "kit" + std::to_string(_packages++) + ".zpk";
        _files.package(name, members);
        zp::FileUtils::getInstance()->addZpkFile(name);
    }
    // A file among the assets (outside every package).
    void asset(const std::string& name, const std::string& bytes) { _files.asset(name, bytes); }

    // The first 33 bytes of a PNG file: the signature and the IHDR chunk.
    static std::string png(uint32_t width, uint32_t height) {
        std::string b("\x89PNG\r\n\x1a\n", 8);
        auto be32 = [&b](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xFF));
        };
        be32(13);
        b += "IHDR";
        be32(width);
        be32(height);
        b += std::string("\x08\x06\x00\x00\x00", 5);
        be32(0);
        return b;
    }

    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
    }

    // The engine's log lines since the test started that contain `part`.
    static std::vector<std::string> logLines(const std::string& part) {
        std::vector<std::string> out;
        for (const ndk::LogEntry& e : ndk::LogSink::entries())
            if (e.text.find(part) != std::string::npos) out.push_back(e.text);
        return out;
    }

private:
    coretest::CoreFiles _files;
    int _packages = 0;
};

} // namespace testing_support
