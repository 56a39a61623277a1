// A shader program (engine::GLProgram): a vertex and a fragment source, the attribute
// locations bound to it and the uniforms its sources declare. Nothing is compiled; linking
// checks that both sources are there and counts the builds, so a rebuilt program can be
// told from one left stale after the graphics context was lost.
//
//   auto* p = GLProgram::createWithByteArrays(shaders::positionTextureColor_noMVP_vert, fragment);
//   p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
//   p->link();
//   p->updateUniforms();
#pragma once

#include "platform/engine/base/Ref.h"

#include <map>
#include <string>

namespace engine {

class GLProgram : public Ref {
public:
    static const char* const ATTRIBUTE_NAME_POSITION;  // "a_position"
    static const char* const ATTRIBUTE_NAME_COLOR;     // "a_color"
    static const char* const ATTRIBUTE_NAME_TEX_COORD; // "a_texCoord"
    enum { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };

    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;       // "ShaderPositionTextureColor"
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP; // "ShaderPositionTextureColor_noMVP"
    static const char* const SHADER_NAME_POSITION_COLOR;               // "ShaderPositionColor"

    // A uniform its sources declare: "uniform <type> <name>;".
    struct Uniform {
        std::string type;
        int location = -1;
    };

    static GLProgram* createWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray);
    // Sources read through the file service; null when a file is missing.
    static GLProgram* createWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);
    bool initWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray);
    bool initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);

    void bindAttribLocation(const std::string& attributeName, int index);
    // The bound location; -1 for an attribute not bound.
    int getAttribLocation(const std::string& attributeName) const;
    // False when a source is missing.
    bool link();
    bool isLinked() const { return _linked; }
    void use() { ++_uses; }
    // Sets up the built-in uniforms; counted.
    void updateUniforms();
    // Forgets the link, the bound attributes and the uniforms (the sources stay).
    void reset();

    int getUniformLocation(const std::string& name) const;
    const Uniform* getUniform(const std::string& name) const;
    const std::map<std::string, Uniform>& getUniforms() const { return _uniforms; }

    const std::string& getVertexShaderSource() const { return _vertexSource; }
    const std::string& getFragmentShaderSource() const { return _fragmentSource; }
    // How many times the program was linked, and its uniforms updated.
    int getLinkCount() const { return _linkCount; }
    int getUniformUpdateCount() const { return _uniformUpdates; }

private:
    GLProgram() = default;
    void parseUniforms();

    std::string _vertexSource, _fragmentSource;
    std::map<std::string, int> _attributes;
    std::map<std::string, Uniform> _uniforms;
    bool _linked = false;
    int _linkCount = 0, _uniformUpdates = 0, _uses = 0;
};

} // namespace engine
