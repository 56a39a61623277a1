/*
 * Models a shader program as plain data: two source strings, a map of bound attributes and a map
 * of uniforms found by scanning the text. Setting the sources resets the rest, so attributes are
 * bound after that, and link then fills the uniform map. The link and update counters survive a
 * reset, which lets a caller see that a program was built again.
 */
#include "platform/engine/renderer/GLProgram.h"

#include "platform/engine/files/FileUtils.h"

#include <sstream>

namespace engine {

const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";

GLProgram* GLProgram::createWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray) {
    return initOrNull(new GLProgram(),
                      [&](GLProgram* p) { return p->initWithByteArrays(vShaderByteArray, fShaderByteArray); });
}

GLProgram* GLProgram::createWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename) {
    return initOrNull(new GLProgram(),
                      [&](GLProgram* p) { return p->initWithFilenames(vShaderFilename, fShaderFilename); });
}

// A null source becomes an empty string and still succeeds here; it is link that then answers
// false.
bool GLProgram::initWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray) {
    _vertexSource = vShaderByteArray ? vShaderByteArray : "";
    _fragmentSource = fShaderByteArray ? fShaderByteArray : "";
    reset();
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename) {
    FileUtils* files = FileUtils::getInstance();
    std::string v, f;
    // Both files are read before anything is stored, so a failure leaves the program's earlier
    // sources and bindings as they were.
    if (files->getContents(vShaderFilename, v) != FileUtils::Status::OK) return false;
    if (files->getContents(fShaderFilename, f) != FileUtils::Status::OK) return false;
    return initWithByteArrays(v.c_str(), f.c_str());
}

void GLProgram::bindAttribLocation(const std::string& attributeName, int index) {
    _attributes[attributeName] = index;
}

int GLProgram::getAttribLocation(const std::string& attributeName) const {
    auto it = _attributes.find(attributeName);
    return it == _attributes.end() ? -1 : it->second;
}

// Each successful call counts, also a repeated one. A failed call leaves the counter and the
// uniform map untouched.
bool GLProgram::link() {
    _linked = !_vertexSource.empty() && !_fragmentSource.empty();
    if (_linked) {
        ++_linkCount;
        parseUniforms();
    }
    return _linked;
}

// Works line by line. "uniform mediump vec4 u_tint[4];" skips the precision word, takes vec4 as
// the type, strips the semicolon and cuts at the bracket, giving "u_tint".
void GLProgram::parseUniforms() {
    _uniforms.clear();
    int next = 0;
    for (const std::string* source : {&_vertexSource, &_fragmentSource}) {
        std::istringstream in(*source);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string keyword, type, name;
            // The keyword must be the first word, so a declaration behind "//" is ignored.
            if (!(words >> keyword) || keyword != "uniform") continue;
            words >> type;
            if (type == "lowp" || type == "mediump" || type == "highp") words >> type;
            words >> name;
            while (!name.empty() && (name.back() == ';' || name.back() == ' ')) name.pop_back();
            size_t bracket = name.find('[');
            if (bracket != std::string::npos) name.resize(bracket);
            // A uniform declared in both sources keeps its first type and location. Locations run
            // from 0 without gaps, vertex source first.
            if (!name.empty() && !_uniforms.count(name)) _uniforms[name] = Uniform{type, next++};
        }
    }
}

void GLProgram::updateUniforms() {
    ++_uniformUpdates;
}

void GLProgram::reset() {
    _linked = false;
    _attributes.clear();
    _uniforms.clear();
}

int GLProgram::getUniformLocation(const std::string& name) const {
    const Uniform* u = getUniform(name);
    return u ? u->location : -1;
}

// The pointer leads into the map, so it is valid only until the next reset or successful link.
const GLProgram::Uniform* GLProgram::getUniform(const std::string& name) const {
    auto it = _uniforms.find(name);
    return it == _uniforms.end() ? nullptr : &it->second;
}

} // namespace engine
