// The services' Java-call helpers.
#include "services/android/JavaArgs.h"

#include "core/android/JNIHelper.h"

namespace kelvo {
namespace services {

jstring javaString(JNIEnv* env, const char* text) {
    if (!text) return nullptr;
    return JNIHelper::string2jstring(env, text); // any text, 4-byte UTF-8 included
}

} // namespace services
} // namespace kelvo
