// The programs by name (engine::GLProgramCache): the built-in ones under the SHADER_NAME_...
// names, and any the game adds under its own key. When the graphics context is rebuilt (the
// custom event "event_renderer_recreated", as after the app comes back to the foreground on
// a phone), every program of the cache is reset and built again from its kept sources, its
// attributes bound again and its uniforms updated. Programs outside the cache rebuild
// themselves on the same event (their owners listen for it).
#pragma once

#include <map>
#include <string>

namespace engine {

class EventListenerCustom;
class GLProgram;

class GLProgramCache {
public:
    static const char* const EVENT_RENDERER_RECREATED; // "event_renderer_recreated"

    static GLProgramCache* getInstance();
    static void destroyInstance();

    void addGLProgram(GLProgram* program, const std::string& key);
    // Null for an unknown key.
    GLProgram* getGLProgram(const std::string& key) const;
    void loadDefaultGLPrograms();
    // Builds every cached program again from its sources.
    void reloadAllGLPrograms();
    size_t getProgramCount() const { return _programs.size(); }

    // What the platform does when the graphics context was rebuilt: the custom event.
    static void notifyRendererRecreated();

private:
    GLProgramCache();
    ~GLProgramCache();
    std::map<std::string, GLProgram*> _programs; // each retained
    EventListenerCustom* _listener = nullptr;
};

} // namespace engine
