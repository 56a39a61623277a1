// The Java bridge. Under checked JNI every call into Java is followed at once by an
// exception check, and loops release their local references each turn, so converting maps
// of any size on an attached thread never runs out of local references.
#include "core/android/JNIHelper.h"

#include "core/Log.h"

namespace kelvo {

// Holds the process-wide Java VM, app context and class loader, and converts strings and string
// maps between the two sides. setJavaVM fills these plain globals without a lock, so it has to
// finish before other threads rely on them. Each thread reaches Java through its own handler,
// which getEnv creates on first use. Native text goes into Java as UTF-16 and comes back as the
// VM's modified UTF-8, which toUtf16 accepts again. Failures come out as null, an empty string or
// a partial map, with the Java exception cleared.
JavaVM* s_javaVM = nullptr;
// A global reference, like the class loader below, because a local one is bound to the thread and
// the call that made it.
jobject jobject_context = nullptr;
jobject jobject_classloader = nullptr;
// A method ID is valid while its class stays loaded, which the global reference to the loader
// ensures.
jmethodID jmethodID_classloader_loadClass = nullptr;

// Its destructor runs as the thread ends. A thread attached from native code has to be detached
// before it exits.
thread_local std::shared_ptr<JNIEnvHandler> s_envHandler;

namespace {

// Deletes a local reference when one was made.
void release(JNIEnv* env, jobject ref) {
    if (ref) env->DeleteLocalRef(ref);
}

// Calls the no-argument instance method `name` of `object` (looked up on its runtime class)
// answering an object; null, with nothing pending, on any failure.
jobject callObjectMethod(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jclass cls = env->GetObjectClass(object);
    jmethodID method = cls ? env->GetMethodID(cls, name, signature) : nullptr;
    jobject result = nullptr;
    if (method) {
        result = env->CallObjectMethod(object, method);
        if (JNIHelper::clearException(env)) result = nullptr;
    } else {
        // The failed look-up left an error pending, and callers go on to make further JNI calls.
        JNIHelper::clearException(env);
    }
    release(env, cls);
    return result;
}

} // namespace

JNIEnvHandler::~JNIEnvHandler() {
    if (_attached && s_javaVM) s_javaVM->DetachCurrentThread();
}

// The VM is asked at each call instead of trusting the stored pointer, so a thread that was
// attached or detached elsewhere meanwhile still gets the right answer. After this handler's own
// attach, GetEnv succeeds and _attached stays true for the destructor.
JNIEnv* JNIEnvHandler::getEnv() {
    if (!s_javaVM) return _env;
    jint status = s_javaVM->GetEnv(reinterpret_cast<void**>(&_env), JNI_VERSION_1_4);
    if (status == JNI_EDETACHED) {
        if (s_javaVM->AttachCurrentThread(reinterpret_cast<void**>(&_env), nullptr) == JNI_OK)
            _attached = true;
        else
            _env = nullptr;
    } else if (status != JNI_OK) {
        _env = nullptr;
    }
    return _env;
}

bool JNIHelper::clearException(JNIEnv* env) {
    // ExceptionCheck and ExceptionClear are among the few JNI calls allowed while an exception is
    // pending. env must not be null.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void JNIHelper::setJavaVM(JavaVM* vm) {
    log("setJavaVM");
    // Stored before getEnv, which needs the VM to find or attach this thread's environment.
    s_javaVM = vm;
    JNIEnv* env = getEnv();
    if (!env) return;

    // The app's class loader is not known yet, so this plain FindClass needs a thread from which
    // the app's classes are visible. If it fails, the VM stays set and getEnv works, but the
    // context and loader remain null.
    jclass bridge = env->FindClass("com/libKelvo/CoreManagerNative");
    if (!bridge) {
        clearException(env);
        return;
    }
    jmethodID getContextMethod = env->GetStaticMethodID(bridge, "getContext", "()Landroid/content/Context;");
    jobject context = nullptr;
    if (getContextMethod) {
        context = env->CallStaticObjectMethod(bridge, getContextMethod);
        if (clearException(env)) context = nullptr;
    } else {
        clearException(env);
    }
    if (context) {
        jobject_context = env->NewGlobalRef(context);
        jobject loader = callObjectMethod(env, context, "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (loader) {
            jobject_classloader = env->NewGlobalRef(loader);
            jclass loaderClass = env->GetObjectClass(loader);
            // If loadClass is not found the ID is null, and findClass then answers null without
            // calling Java.
            jmethodID_classloader_loadClass =
                env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            clearException(env);
            release(env, loaderClass);
            release(env, loader);
        }
        release(env, context);
    }
    release(env, bridge);
    clearException(env);
}

JavaVM* JNIHelper::getJavaVM() {
    return s_javaVM;
}

JNIEnv* JNIHelper::getEnv() {
    if (!s_envHandler) s_envHandler = std::make_shared<JNIEnvHandler>();
    return s_envHandler->getEnv();
}

jobject JNIHelper::getContext() {
    return jobject_context;
}

// Going through the stored loader makes app classes visible on natively attached threads, where
// FindClass knows just the system's. An unknown class makes loadClass throw, which is cleared into
// null. The caller deletes the returned local reference.
jclass JNIHelper::findClass(const char* className) {
    JNIEnv* env = getEnv();
    if (!env || !jobject_classloader || !jmethodID_classloader_loadClass) return nullptr;
    jstring name = string2jstring(env, className);
    if (!name) return nullptr;
    jobject cls = env->CallObjectMethod(jobject_classloader, jmethodID_classloader_loadClass, name);
    if (clearException(env)) cls = nullptr;
    env->DeleteLocalRef(name);
    return static_cast<jclass>(cls);
}

std::u16string JNIHelper::toUtf16(const std::string& text) {
    std::u16string out;
    // Enough for any input: one to three bytes give one unit at most, and four bytes give two.
    out.reserve(text.size());
    // Read as unsigned, since plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    // The bounds test comes first, so a sequence cut off by the end of the text fails here without
    // reading past it.
    auto continuation = [&](size_t at, unsigned char low, unsigned char high) {
        return at < size && bytes[at] >= low && bytes[at] <= high;
    };
    for (size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // The sequence's length and the range its second byte must lie in (this excludes
        // overlong forms and code points above U+10FFFF; "ED A0..BF" are surrogates, kept as
        // the VM's modified UTF-8 writes them).
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead == 0xC0) {
            length = 2, low = 0x80, high = 0x80; // C0 80: the VM's NUL
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead == 0xE0) {
            // A second byte below A0 would spell a value under U+0800, which belongs in two bytes.
            // The 90 for lead F0 does the same for values under U+10000, and the 8F for F4 ends
            // the range at U+10FFFF.
            length = 3, low = 0xA0;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            length = 3;
        } else if (lead == 0xF0) {
            length = 4, low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = 4;
        } else if (lead == 0xF4) {
            length = 4, high = 0x8F;
        }
        // The longest valid start of a sequence becomes one U+FFFD when it is cut short.
        size_t valid = length == 0 ? 0 : 1;
        if (length != 0 && continuation(i + 1, low, high)) {
            valid = 2;
            while (valid < length && continuation(i + valid, 0x80, 0xBF)) ++valid;
        }
        // In E2 82 41 two bytes are valid, so they give one U+FFFD and the 41 is read next as "A".
        // A stray 80 has length 0, gives one U+FFFD and is skipped alone.
        if (length == 0 || valid < length) {
            out += u'\uFFFD';
            i += valid == 0 ? 1 : valid;
            continue;
        }
        // The mask keeps the lead's payload bits: 1F, 0F or 07 for lengths 2, 3 and 4. E2 82 AC
        // starts with 2, becomes 82 and then 20AC, the euro sign.
        char32_t code = lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (bytes[i + k] & 0x3F);
        if (code >= 0x10000) {
            // U+1F600 leaves F600; its upper ten bits, 3D, give D83D and its lower ten, 200, give
            // DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            // Surrogates written as three bytes each also land here: ED A0 BD gives D83D, so two
            // such halves in a row form a proper pair again.
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

jstring JNIHelper::string2jstring(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    const std::u16string units = toUtf16(text);
    // The length is passed along, so a U+0000 inside the text does not end the string.
    jstring out = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env)) return nullptr;
    return out;
}

std::string JNIHelper::jstring2string(jstring str) {
    return jstring2string(getEnv(), str);
}

std::string JNIHelper::jstring2string(JNIEnv* env, jstring str) {
    if (!env || !str) return "";
    const char* chars = env->GetStringUTFChars(str, nullptr);
    if (!chars) {
        clearException(env);
        return "";
    }
    // Copying up to the terminator loses nothing, as modified UTF-8 writes U+0000 as C0 80. The
    // copy must be made before the characters are released.
    std::string text(chars);
    env->ReleaseStringUTFChars(str, chars);
    return text;
}

jobject JNIHelper::map2JavaHashMap(const std::unordered_map<std::string, std::string>& map) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    jclass cls = findClass("java/util/HashMap");
    if (!cls) return nullptr;
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    // put is not looked up when the constructor is missing, because that failure is still pending
    // at this point.
    jmethodID put =
        init ? env->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
             : nullptr;
    jobject result = nullptr;
    if (init && put) {
        result = env->NewObject(cls, init);
        if (clearException(env)) result = nullptr;
    } else {
        clearException(env);
    }
    // A pair that cannot be converted or stored is left out and the loop goes on, so a non-null
    // result may hold fewer pairs than the input.
    for (auto it = map.begin(); result && it != map.end(); ++it) {
        jstring key = string2jstring(env, it->first);
        jstring value = key ? string2jstring(env, it->second) : nullptr;
        if (key && value) {
            // put answers the value it replaced, a local reference to release too. That can happen
            // although the native keys differ: the single bytes FE and FF both become U+FFFD.
            jobject previous = env->CallObjectMethod(result, put, key, value);
            clearException(env);
            release(env, previous);
        } else {
            clearException(env);
        }
        release(env, value);
        release(env, key);
    }
    release(env, cls);
    clearException(env);
    return result;
}

// Keys and values are cast to strings without a check, so the Java map must hold strings only. An
// exception while stepping through the entries ends the walk and the pairs read so far are
// returned.
std::unordered_map<std::string, std::string> JNIHelper::javaHashMap2Map(const jobject& map) {
    std::unordered_map<std::string, std::string> result;
    JNIEnv* env = getEnv();
    if (!env || !map) return result;
    jobject entries = callObjectMethod(env, map, "entrySet", "()Ljava/util/Set;");
    jobject iterator =
        entries ? callObjectMethod(env, entries, "iterator", "()Ljava/util/Iterator;") : nullptr;
    jclass iteratorClass = iterator ? env->GetObjectClass(iterator) : nullptr;
    jmethodID hasNext = iteratorClass ? env->GetMethodID(iteratorClass, "hasNext", "()Z") : nullptr;
    jmethodID next = hasNext ? env->GetMethodID(iteratorClass, "next", "()Ljava/lang/Object;") : nullptr;
    clearException(env);
    // next does not change inside the loop. It keeps the loop from starting when a look-up failed,
    // and the breaks end it.
    while (next) {
        bool more = env->CallBooleanMethod(iterator, hasNext);
        if (clearException(env) || !more) break;
        jobject entry = env->CallObjectMethod(iterator, next);
        if (clearException(env) || !entry) break;
        jobject key = callObjectMethod(env, entry, "getKey", "()Ljava/lang/Object;");
        jobject value = callObjectMethod(env, entry, "getValue", "()Ljava/lang/Object;");
        if (key && value)
            result.emplace(jstring2string(env, static_cast<jstring>(key)),
                           jstring2string(env, static_cast<jstring>(value)));
        release(env, value);
        release(env, key);
        release(env, entry);
    }
    release(env, iteratorClass);
    release(env, iterator);
    release(env, entries);
    clearException(env);
    return result;
}

// Asks the Java map for each listed key instead of walking its entries, so other entries are never
// touched. The values found must be strings.
std::unordered_map<std::string, std::string>
JNIHelper::javaHashMap2Map(const jobject& map, const std::vector<std::string>& keys) {
    std::unordered_map<std::string, std::string> result;
    JNIEnv* env = getEnv();
    if (!env || !map) return result;
    jclass cls = env->GetObjectClass(map);
    jmethodID get = cls ? env->GetMethodID(cls, "get", "(Ljava/lang/Object;)Ljava/lang/Object;") : nullptr;
    clearException(env);
    for (size_t i = 0; get && i < keys.size(); i++) {
        jstring key = string2jstring(env, keys[i]);
        if (!key) continue;
        jobject value = env->CallObjectMethod(map, get, key);
        if (clearException(env)) value = nullptr;
        // Stored under the caller's own spelling of the key, not one converted back from Java. A
        // key that Java lacks or maps to null gets no entry, so the result may be smaller than the
        // list.
        if (value) result.emplace(keys[i], jstring2string(env, static_cast<jstring>(value)));
        release(env, value);
        release(env, key);
    }
    release(env, cls);
    clearException(env);
    return result;
}

} // namespace kelvo
