/*
 * Holds the shared shader programs by name, with one retained reference for each entry. The first
 * getInstance builds the default programs, and the cache listens for the renderer-recreated event
 * from its constructor to its destructor. When the event arrives, the programs are reset and built
 * again from their own sources as the same objects, so pointers held elsewhere stay valid.
 */
#include "platform/engine/renderer/GLProgramCache.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/Shaders.h"

namespace engine {
namespace {

GLProgramCache* g_cache = nullptr;

// Used for the first build and for each rebuild, because reset drops the attribute bindings along
// with the link.
void build(GLProgram* p) {
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
    p->link();
    p->updateUniforms();
}

} // namespace

const char* const GLProgramCache::EVENT_RENDERER_RECREATED = "event_renderer_recreated";

GLProgramCache* GLProgramCache::getInstance() {
    if (!g_cache) {
        g_cache = new GLProgramCache();
        g_cache->loadDefaultGLPrograms();
    }
    return g_cache;
}

// A later getInstance makes a fresh cache holding only the default programs.
void GLProgramCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

GLProgramCache::GLProgramCache() {
    _listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        EVENT_RENDERER_RECREATED, [this](EventCustom*) { reloadAllGLPrograms(); });
    // The destructor needs the listener to unregister it, so the cache keeps its own reference.
    // The callback captures this and must be gone before the cache is.
    _listener->retain();
}

GLProgramCache::~GLProgramCache() {
    Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
    for (auto& p : _programs) p.second->release();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retained before the old entry is released: if the same program is added again under its key
    // and the cache holds the only reference, the count goes 1, 2, 1 instead of reaching 0.
    program->retain();
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        _programs[key] = program;
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto it = _programs.find(key);
    return it == _programs.end() ? nullptr : it->second;
}

void GLProgramCache::loadDefaultGLPrograms() {
    const struct {
        const char* name;
        const char* vertex;
        const char* fragment;
    } defaults[] = {
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, shaders::positionTextureColor_vert,
         shaders::positionTextureColor_frag},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, shaders::positionTextureColor_noMVP_vert,
         shaders::positionTextureColor_frag},
        {GLProgram::SHADER_NAME_POSITION_COLOR, shaders::positionColor_vert, shaders::positionColor_frag},
    };
    for (const auto& d : defaults) {
        // A name already present is kept, so calling this again adds only what is missing.
        if (getGLProgram(d.name)) continue;
        GLProgram* p = GLProgram::createWithByteArrays(d.vertex, d.fragment);
        build(p);
        addGLProgram(p, d.name);
    }
}

void GLProgramCache::reloadAllGLPrograms() {
    for (auto& entry : _programs) {
        GLProgram* p = entry.second;
        // The sources are the only state carried over. A program linked once before has a link
        // count of 2 afterwards.
        std::string v = p->getVertexShaderSource(), f = p->getFragmentShaderSource();
        p->reset();
        p->initWithByteArrays(v.c_str(), f.c_str());
        build(p);
    }
}

// Goes through the dispatcher, so other listeners of the event are told as well as the cache.
void GLProgramCache::notifyRendererRecreated() {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
}

} // namespace engine
