// The services' Java-call helpers.
#include "services/android/JavaArgs.h"

#include "core/android/JNIHelper.h"

namespace kelvo {
namespace services {

jstring javaString(JNIEnv* env, const char* text) {
    if (!text) return nullptr;
    jstring s = env->NewStringUTF(text);
    if (!s) JNIHelper::clearException(env);
    return s;
}

} // namespace services
} // namespace kelvo
