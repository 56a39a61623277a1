// The host's JVM: started once with the Java stand-in classes on its class path; the Java
// side then loads libgame.so, as the app does on a phone.
#pragma once

#include <jni.h>

#include <string>

namespace host {

class JavaHost {
public:
    // Creates the VM; `assetsRoot` is the folder the app context's assets come from.
    // Answers null (with a message on stderr) when the VM cannot be made.
    static JavaVM* create(const std::string& jarPath, const std::string& assetsRoot);
    // Has the Java side System.load the library at `path`; false on a Java exception.
    static bool loadLibrary(JavaVM* vm, const std::string& path);
    // Scripts what a Java stand-in method answers (standin.Journal.setAnswer) with a text;
    // false on a Java exception.
    static bool answerText(JavaVM* vm, const std::string& className, const std::string& method,
                           const std::string& text);
};

} // namespace host
