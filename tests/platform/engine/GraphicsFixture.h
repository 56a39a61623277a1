// Fixture of the drawable-node tests: a running scene (EngineTest) and a fresh temporary
// folder on the file service's search path, with writers for the files the caches read:
// PNG headers, sprite-sheet property lists and bitmap fonts.
#pragma once

#include "platform/engine/files/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace testing_support {

class GraphicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "graphics-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        engine::FileUtils::getInstance()->addSearchPath(_dir, true);
    }

    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    const std::string& dir() const { return _dir; }
    std::string pathOf(const std::string& name) const { return _dir + "/" + name; }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::filesystem::path p = std::filesystem::path(_dir) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // The first 33 bytes of a PNG file: the signature and the IHDR chunk (CRC left zero,
    // since only the size is read).
    static std::string pngHeader(uint32_t width, uint32_t height) {
        std::string b("\x89PNG\r\n\x1a\n", 8);
        auto be32 = [&b](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xFF));
        };
        be32(13);
        b += "IHDR";
        be32(width);
        be32(height);
        b += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
        be32(0);
        return b;
    }

    void writePng(const std::string& name, uint32_t width, uint32_t height) const {
        writeFile(name, pngHeader(width, height));
    }

    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
               "\n</plist>\n";
    }

    // Steps frames until `done` holds, letting the loader thread run between them. The
    // bound is in frames (no sleeping); it is large because frames of an empty scene are fast.
    static bool pumpUntil(const std::function<bool()>& done) {
        return until(
            [&] {
                std::this_thread::yield();
                return done();
            },
            200000);
    }

private:
    std::string _dir;
};

} // namespace testing_support
