// Particle systems from property lists in a package: emission over the duration, a finite
// system removing itself when its last particle is gone, reset, the texture found beside
// the list or decoded from the inline data (zlib and gzip), and malformed files.
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/base/Base64.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "tests/platform/engine/PackagedFiles.h"

#include <zlib.h>

using namespace engine;
using testing_support::PackagedFiles;

namespace {

// Builds particle property lists in a package and checks emission over time, removal, texture
// lookup and rejection of bad files. This helper packs a picture in a single zlib call, with
// windowBits choosing the wrapper: 15 for zlib, 15 + 16 for gzip. The tests encode the result as
// Base64 and pass it to emitter(), which writes it into the list as inline data. Since emitter()
// fixes 20 particles of 0.5 s, the expected times follow from the duration alone.
std::string deflated(const std::string& raw, int windowBits) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the level and wrapper, so it is asked for after the init. With this
    // much room one deflate call with Z_FINISH can write the whole stream.
    std::string out(deflateBound(&zs, raw.size()) + 32, '\0');
    // zlib's input pointer may be declared non-const, but deflate does not write through it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    zs.avail_in = static_cast<uInt>(raw.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts off the unused room, which would otherwise be encoded as trailing zero bytes.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

class ParticleTest : public PackagedFiles {
protected:
    // The duration is passed as text and goes into the list unchanged, so "-1" can ask for an
    // endless system.
    std::string emitter(const std::string& duration, const std::string& texture, const std::string& inlineData = "") {
        std::string body = "<dict>\n<key>duration</key><real>" + duration +
                           "</real>\n<key>maxParticles</key><integer>20</integer>\n"
                           "<key>particleLifespan</key><real>0.5</real>\n"
                           "<key>textureFileName</key><string>" + texture + "</string>\n";
        // Without data the key is left out altogether, which is not the same as an empty value.
        if (!inlineData.empty()) body += "<key>textureImageData</key><string>" + inlineData + "</string>\n";
        return plist(body + "</dict>");
    }
};

TEST_F(ParticleTest, AFiniteSystemEmitsForItsDurationAndRemovesItselfWhenDone) {
    pack({{"particle/burst.plist", emitter("1.0", "star.png")}, {"particle/star.png", png(16, 16)}});
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/burst.plist");
    ASSERT_NE(p, nullptr) << ndk::LogSink::text();
    EXPECT_FLOAT_EQ(p->getDuration(), 1);
    EXPECT_EQ(p->getTotalParticles(), 20);
    // The list gives no rate; it comes from 20 particles / 0.5 s of life = 40 a second.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 40);
    p->setAutoRemoveOnFinish(true);
    scene()->addChild(p);
    seconds(0.5);
    EXPECT_TRUE(p->isActive());
    // Half a second at 40 a second gives about 20; the limit of 18 leaves room for rounding over
    // the frames.
    EXPECT_GE(p->getParticleCount(), 18);
    // At 1.1 s emission is over, but particles born just before 1.0 s live until about 1.5 s.
    seconds(0.6);
    EXPECT_FALSE(p->isActive()) << "emission stops after the duration";
    EXPECT_EQ(scene()->getChildrenCount(), 1u) << "its particles still live";
    // Now at 1.6 s, past the end of the last particle, so the system takes itself off the scene.
    seconds(0.5);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, EndlessSystemsStayAndResetStartsOver) {
    pack({{"particle/fire.plist", emitter("-1", "star.png")}, {"particle/star.png", png(16, 16)}});
    ParticleSystemQuad* p = ParticleSystemQuad::create("particle/fire.plist");
    ASSERT_NE(p, nullptr);
    // Set here to show that the flag alone removes nothing: a system that does not finish stays.
    p->setAutoRemoveOnFinish(true);
    scene()->addChild(p);
    seconds(5);
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    p->stopSystem();
    // Undoes the stop and drops the live particles at once, before another frame runs.
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_TRUE(p->isActive());
    p->stopSystem();
    // Longer than a particle's 0.5 s, so after the stop nothing can be left alive and the removal
    // set above takes effect.
    seconds(0.6);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, TheTextureIsFoundBesideTheListOrDecodedFromTheInlineData) {
    // 32 pixels wide against 16 for star.png, so the width tells which picture was used.
    const std::string picture = png(32, 8);
    pack({{"fx/a.plist", emitter("1", "star.png")},                        // a bare name: beside the list
          {"fx/b.plist", emitter("1", "other/folder/star.png")},           // another folder: the list's
          {"fx/c.plist", emitter("1", "gone.png", base64Encode(deflated(picture, 15)))},       // zlib
          {"fx/d.plist", emitter("1", "gone2.png", base64Encode(deflated(picture, 15 + 16)))}, // gzip
          {"fx/e.plist", emitter("1", "gone3.png")},
          {"fx/star.png", png(16, 16)}});
    // A width of 0 stands for a system without a texture.
    struct Case {
        const char* file;
        const char* textureName;
        int width;
    };
    // The name is the list's folder plus the bare file name, whatever folder the list gave and
    // even if the picture came from inline data.
    const Case cases[] = {{"fx/a.plist", "fx/star.png", 16},
                          {"fx/b.plist", "fx/star.png", 16},
                          {"fx/c.plist", "fx/gone.png", 32},
                          {"fx/d.plist", "fx/gone2.png", 32},
                          {"fx/e.plist", "fx/gone3.png", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ParticleSystemQuad* p = ParticleSystemQuad::create(c.file);
        // A picture that cannot be found does not fail the load: e.plist still gives a system,
        // just without a texture.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getTextureName(), c.textureName);
        if (c.width == 0) {
            EXPECT_EQ(p->getTexture(), nullptr);
        } else {
            ASSERT_NE(p->getTexture(), nullptr);
            EXPECT_EQ(p->getTexture()->getPixelsWide(), c.width);
        }
    }
    // The switch belongs to the shared FileUtils, so leaving it off after looking for gone.png
    // would affect later lookups elsewhere.
    EXPECT_TRUE(FileUtils::getInstance()->isPopupNotify()) << "the notice is switched back on";
}

TEST_F(ParticleTest, MalformedFilesGiveNullWithOneLogLine) {
    // The third case, p/missing.plist, is left out of the package on purpose.
    pack({{"p/not_plist.plist", "this is not xml"},
          {"p/no_max.plist", plist("<dict><key>duration</key><real>1</real></dict>")}});
    const std::pair<const char*, const char*> cases[] = {{"p/not_plist.plist", "not a property-list dictionary"},
                                                         {"p/no_max.plist", "no \"maxParticles\""},
                                                         {"p/missing.plist", "missing file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ndk::LogSink::clear();
        EXPECT_EQ(ParticleSystemQuad::create(c.first), nullptr);
        ASSERT_EQ(logLines("ParticleSystem").size(), 1u) << ndk::LogSink::text();
        // The line must hold the quoted path, a colon and the reason, as in "p/no_max.plist": no
        // "maxParticles".
        EXPECT_NE(logLines("ParticleSystem")[0].find(std::string("\"") + c.first + "\": " + c.second), std::string::npos)
            << logLines("ParticleSystem")[0];
    }
}

} // namespace
