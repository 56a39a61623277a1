/*
 * Pairs a program with named uniform values and keeps shared pairings, one per program, in a
 * cache. A setter asks slot() for the entry of its name, and slot() refuses a name the program
 * does not declare, so a value is stored only for a uniform that was declared when it was set. The
 * getOrCreate functions go through the cache, which holds its own reference to each state;
 * create() makes a state the cache does not know.
 */
#include "platform/engine/renderer/GLProgramState.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"

namespace engine {
namespace {
GLProgramStateCache* g_stateCache = nullptr;
} // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) return nullptr;
    auto* s = new GLProgramState();
    s->setGLProgram(program);
    return created(s, true);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    return program ? GLProgramStateCache::getInstance()->getGLProgramState(program) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    // An unknown key gives a null program here, and the check in getOrCreateWithGLProgram turns it
    // into a null state.
    return getOrCreateWithGLProgram(GLProgramCache::getInstance()->getGLProgram(name));
}

GLProgramState::~GLProgramState() {
    safeRelease(_program);
}

void GLProgramState::setGLProgram(GLProgram* program) {
    // Only the program changes: values already stored stay in _values, since names are checked
    // only at the moment they are set.
    setRetained(_program, program);
}

UniformValue* GLProgramState::slot(const std::string& name) {
    if (!_program || !_program->getUniform(name)) {
        log("GLProgramState: the program has no uniform \"%s\"", name.c_str());
        return nullptr;
    }
    // The first use of a name makes a FLOAT entry of zeros, so each setter writes the type along
    // with the value. Later calls reuse the entry.
    return &_values[name];
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    if (UniformValue* v = slot(name)) {
        v->type = UniformValue::Type::FLOAT;
        v->floats[0] = value;
    }
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    if (UniformValue* v = slot(name)) {
        v->type = UniformValue::Type::INT;
        v->intValue = value;
    }
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    if (UniformValue* v = slot(name)) {
        v->type = UniformValue::Type::VEC2;
        v->floats[0] = value.x;
        v->floats[1] = value.y;
    }
}

void GLProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
    if (UniformValue* v = slot(name)) {
        v->type = UniformValue::Type::VEC3;
        v->floats[0] = x;
        v->floats[1] = y;
        v->floats[2] = z;
    }
}

void GLProgramState::setUniformVec4(const std::string& name, const Color4F& value) {
    if (UniformValue* v = slot(name)) {
        v->type = UniformValue::Type::VEC4;
        v->floats[0] = value.r;
        v->floats[1] = value.g;
        v->floats[2] = value.b;
        v->floats[3] = value.a;
    }
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    if (UniformValue* v = slot(name)) {
        v->type = UniformValue::Type::TEXTURE;
        v->texture = texture;
    }
}

const UniformValue* GLProgramState::getUniformValue(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? nullptr : &it->second;
}

GLProgramStateCache* GLProgramStateCache::getInstance() {
    if (!g_stateCache) g_stateCache = new GLProgramStateCache();
    return g_stateCache;
}

void GLProgramStateCache::destroyInstance() {
    delete g_stateCache;
    g_stateCache = nullptr;
}

GLProgramStateCache::~GLProgramStateCache() {
    removeAllGLProgramState();
}

// The program must not be null, as create() would then return null and there would be nothing to
// retain.
GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
    auto it = _states.find(program);
    if (it != _states.end()) return it->second;
    GLProgramState* s = GLProgramState::create(program);
    s->retain();
    _states[program] = s;
    return s;
}

void GLProgramStateCache::removeAllGLProgramState() {
    // Gives up only the cache's reference: a state retained elsewhere lives on, but the next
    // lookup makes a new one.
    for (auto& s : _states) s.second->release();
    _states.clear();
}

void GLProgramStateCache::removeUnusedGLProgramState() {
    for (auto it = _states.begin(); it != _states.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _states.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
