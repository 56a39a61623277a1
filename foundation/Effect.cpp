// The custom shader effect and its rebuild after a lost context (see the header).
#include "foundation/Effect.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/renderer/Shaders.h"
#include "platform/engine/scene/Sprite.h"

// Compiles a fragment text with the standard vertex shader, hands the resulting program state to a
// sprite's children and compiles the same program again when the renderer is recreated.
// initGLProgramState() has to succeed before setTarget() has an effect. The text stays in
// _fragSource, so rebuild() needs no file.
Effect::Effect() {
    _backgroundListener = engine::EventListenerCustom::create(engine::GLProgramCache::EVENT_RENDERER_RECREATED,
                                                              [this](engine::EventCustom*) { rebuild(); });
    _backgroundListener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_backgroundListener, -1);
}

Effect::~Effect() {
    if (_glprogramstate) _glprogramstate->release();
    // The listener's lambda holds this object's bare pointer; left registered, it would be called
    // on a deleted effect.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_backgroundListener);
    _backgroundListener->release();
}

bool Effect::initGLProgramState(const std::string& fragmentFile) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fragmentFile);
    std::string source = path.empty() ? std::string() : files->getStringFromFile(path);
    if (source.empty()) return false;
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(engine::shaders::positionTextureColor_noMVP_vert, source.c_str());
    if (!program) return false;
    // Stored after the program was made, so a failed load leaves the earlier effect usable.
    _fragSource = source;
    engine::GLProgramState* state = engine::GLProgramState::getOrCreateWithGLProgram(program);
    // Retained before the old state is released, since both may be the same object.
    if (state) state->retain();
    if (_glprogramstate) _glprogramstate->release();
    _glprogramstate = state;
    return _glprogramstate != nullptr;
}

void Effect::setTarget(engine::Sprite* sprite) {
    if (!sprite || !_glprogramstate) return;
    for (engine::Node* child : sprite->getChildren()) child->setGLProgramState(_glprogramstate);
}

void Effect::rebuild() {
    if (!_glprogramstate) return;
    engine::GLProgram* program = _glprogramstate->getGLProgram();
    if (!program) return;
    // The program object is refilled in place, so states pointing to it stay valid. Linking needs
    // the compiled shaders, and uniform locations exist only after linking.
    program->reset();
    program->initWithByteArrays(engine::shaders::positionTextureColor_noMVP_vert, _fragSource.c_str());
    program->link();
    program->updateUniforms();
}
