// The engine's built-in shader sources (our own GLSL ES text). Nothing is compiled on this
// desktop; programs keep these texts and read their attributes and uniforms from them.
#pragma once

namespace engine {
namespace shaders {

// Textured, coloured sprites; the vertex shader without a model-view-projection matrix
// takes positions already in clip space.
extern const char* const positionTextureColor_noMVP_vert;
extern const char* const positionTextureColor_vert;
extern const char* const positionTextureColor_frag;
extern const char* const positionColor_vert;
extern const char* const positionColor_frag;

} // namespace shaders
} // namespace engine
