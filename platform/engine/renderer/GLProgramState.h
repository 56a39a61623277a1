// A program with the values of its uniforms (engine::GLProgramState), what a node draws
// with. Values are kept and readable; setting a uniform the program does not declare logs
// a line and keeps nothing. States are shared per program through the cache:
//
//   auto* state = GLProgramState::getOrCreateWithGLProgram(program);   // one per program
//   state->setUniformFloat("u_strength", 0.75f);
//   sprite->setGLProgramState(state);
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class GLProgram;
class Texture2D;

struct UniformValue {
    enum class Type { FLOAT, INT, VEC2, VEC3, VEC4, TEXTURE };
    Type type = Type::FLOAT;
    float floats[4] = {0, 0, 0, 0};
    int intValue = 0;
    Texture2D* texture = nullptr; // not retained: the texture cache keeps it
};

class GLProgramState : public Ref {
public:
    static GLProgramState* create(GLProgram* program);
    // The shared state of the program (made on first use).
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // The shared state of a cached program by its key; null for an unknown key.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);
    ~GLProgramState() override;

    GLProgram* getGLProgram() const { return _program; }
    void setGLProgram(GLProgram* program);

    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, const Color4F& value);
    void setUniformTexture(const std::string& name, Texture2D* texture);
    // Null for a uniform with no value set.
    const UniformValue* getUniformValue(const std::string& name) const;
    size_t getUniformCount() const { return _values.size(); }

private:
    GLProgramState() = default;
    UniformValue* slot(const std::string& name);

    GLProgram* _program = nullptr;
    std::map<std::string, UniformValue> _values;
};

class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    static void destroyInstance();
    GLProgramState* getGLProgramState(GLProgram* program);
    void removeAllGLProgramState();
    // Drops the states only the cache still holds.
    void removeUnusedGLProgramState();
    size_t getStateCount() const { return _states.size(); }

private:
    GLProgramStateCache() = default;
    ~GLProgramStateCache();
    std::map<GLProgram*, GLProgramState*> _states; // each retained
};

} // namespace engine
