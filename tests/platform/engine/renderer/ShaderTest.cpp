// Shader programs and program states: sources kept, attributes bound, uniforms from the
// sources set and read back, states shared per program and held by nodes, the cache of
// programs by name, and "event_renderer_recreated" building the cached programs again.
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/renderer/Shaders.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/platform/engine/PackagedFiles.h"

using namespace engine;
using testing_support::PackagedFiles;

namespace {

// main reads only u_texture, while u_tint and u_strength are declared and left unread. The lookups
// below therefore need uniforms found by their declarations; a GL linker is free to drop uniforms
// that the shader does not use.
const char* const kFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform float u_strength;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)";

// Links a program from the position-texture-color vertex source and the given fragment source. The
// result of link() is dropped here, so a test that depends on a good link has to ask isLinked()
// itself.
GLProgram* built(const char* fragment) {
    GLProgram* p = GLProgram::createWithByteArrays(shaders::positionTextureColor_noMVP_vert, fragment);
    // The three bindings come before link() because OpenGL ES applies an attribute binding only at
    // the next link. Bound afterwards, they would have no effect on this program.
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
    p->link();
    // Uniform locations exist only in a linked program, so this step has to follow link().
    p->updateUniforms();
    return p;
}

using ShaderTest = PackagedFiles;

TEST_F(ShaderTest, ProgramsKeepSourcesAttributesAndDeclaredUniforms) {
    GLProgram* p = built(kFragment);
    EXPECT_TRUE(p->isLinked());
    EXPECT_EQ(p->getFragmentShaderSource(), kFragment);
    EXPECT_EQ(p->getVertexShaderSource(), shaders::positionTextureColor_noMVP_vert);
    // The numbers pin the attribute slots bound in built(): 0, 1 and 2. A name that was not bound
    // there, such as a_normal, gives -1.
    EXPECT_EQ(p->getAttribLocation("a_position"), 0);
    EXPECT_EQ(p->getAttribLocation("a_color"), 1);
    EXPECT_EQ(p->getAttribLocation("a_texCoord"), 2);
    EXPECT_EQ(p->getAttribLocation("a_normal"), -1);
    ASSERT_NE(p->getUniform("u_tint"), nullptr);
    EXPECT_EQ(p->getUniform("u_tint")->type, "vec4");
    // Only the sign is checked, since the location number itself is for the linker to choose; -1
    // is kept for a name that the program does not have.
    EXPECT_GE(p->getUniformLocation("u_strength"), 0);
    EXPECT_EQ(p->getUniformLocation("u_missing"), -1);
    EXPECT_EQ(p->getLinkCount(), 1);
    // This program skips built(), so the failed link is seen directly in the return value.
    EXPECT_FALSE(GLProgram::createWithByteArrays("", kFragment)->link()) << "no vertex source";
}

TEST_F(ShaderTest, StatesAreSharedPerProgramAndKeepTheirUniformValues) {
    GLProgram* p = built(kFragment);
    // Asking twice for the same program must give the same pointer, so values set through one
    // holder are seen by the others. A state from create() stays outside that sharing.
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(p);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(p), state);
    EXPECT_NE(GLProgramState::create(p), state) << "create makes a state of its own";
    state->setUniformFloat("u_strength", 0.75f);
    state->setUniformVec4("u_tint", Color4F(1, 0.5f, 0, 1));
    ASSERT_NE(state->getUniformValue("u_strength"), nullptr);
    EXPECT_FLOAT_EQ(state->getUniformValue("u_strength")->floats[0], 0.75f);
    EXPECT_FLOAT_EQ(state->getUniformValue("u_tint")->floats[1], 0.5f);
    // Emptied first, so that the single line counted below can only come from the call that
    // follows. An unknown uniform is logged once and its value is not stored.
    ndk::LogSink::clear();
    state->setUniformFloat("u_glow", 1);
    EXPECT_EQ(state->getUniformValue("u_glow"), nullptr);
    EXPECT_EQ(logLines("no uniform \"u_glow\"").size(), 1u);

    Sprite* sprite = Sprite::create();
    Sprite* child = Sprite::create();
    sprite->addChild(child);
    // The state goes to the child alone: the parent still has none until it is given a program of
    // its own.
    child->setGLProgramState(state);
    EXPECT_EQ(child->getGLProgram(), p);
    EXPECT_EQ(sprite->getGLProgramState(), nullptr);
    sprite->setGLProgram(p);
    EXPECT_EQ(sprite->getGLProgramState(), state) << "a program gives the node its shared state";
}

TEST_F(ShaderTest, TheCacheKeepsProgramsByNameAndRebuildsThemWhenTheRendererIsRecreated) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* standard = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->getVertexShaderSource(), shaders::positionTextureColor_noMVP_vert);
    EXPECT_EQ(cache->getGLProgram("nothing"), nullptr);
    ASSERT_NE(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR), nullptr);

    GLProgram* custom = built(kFragment);
    cache->addGLProgram(custom, "effect_tint");
    EXPECT_EQ(cache->getGLProgram("effect_tint"), custom);
    // Link counts are compared with these earlier values rather than with fixed numbers, so the
    // test does not depend on how often the programs were linked before.
    const int links = custom->getLinkCount(), standardLinks = standard->getLinkCount();
    // The rebuild happens in place: the same pointers are used before and after, and each program
    // is linked exactly once more.
    GLProgramCache::notifyRendererRecreated();
    EXPECT_EQ(custom->getLinkCount(), links + 1);
    EXPECT_EQ(standard->getLinkCount(), standardLinks + 1);
    EXPECT_EQ(custom->getFragmentShaderSource(), kFragment) << "rebuilt from the kept sources";
    // built() bound the attributes before the first link only, so slot 2 here shows that the
    // rebuild keeps or repeats the bindings.
    EXPECT_EQ(custom->getAttribLocation("a_texCoord"), 2);
    EXPECT_TRUE(custom->isLinked());
    EXPECT_NE(custom->getUniform("u_strength"), nullptr);
}

TEST_F(ShaderTest, TheSampleFragmentShaderReadsFromAPackage) {
    pack({{"shaders/effect_tint.fsh", kFragment}});
    std::string fragment = FileUtils::getInstance()->getStringFromFile("shaders/effect_tint.fsh");
    // c_str() points into `fragment`, which lives to the end of the test, so the text outlasts the
    // call.
    GLProgram* p = built(fragment.c_str());
    EXPECT_NE(p->getUniform("u_tint"), nullptr);
}

} // namespace
