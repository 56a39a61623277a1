// Conversions between harness values and Java objects. Every helper releases the local
// references it makes; the caller owns the one it is handed.
#include "tests/support/JavaValue.h"

#include "tests/support/JniCheck.h"

#include <stdexcept>

namespace testing_support {

namespace {

// Carries values across the JNI border in both directions, choosing the Java class from the stored
// kind on the way out and the kind from the object's class on the way back. Primitives travel in
// their java.lang boxes, maps as string pairs and byte arrays as copies, so a converted C++ value
// keeps no tie to the Java heap. A null reference and the null kind stand for each other.
jobject box(JNIEnv* env, const char* cls, const char* signature, jvalue value) {
    jclass boxClass = env->FindClass(cls);
    jmethodID valueOf = env->GetStaticMethodID(boxClass, "valueOf", signature);
    jobject boxed = env->CallStaticObjectMethodA(boxClass, valueOf, &value);
    failOnJavaException(env, std::string(cls) + ".valueOf");
    env->DeleteLocalRef(boxClass);
    return boxed;
}

jobject newHashMap(JNIEnv* env, const JavaValue::Map& map) {
    jclass cls = env->FindClass("java/util/HashMap");
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    jmethodID put = env->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    jobject out = env->NewObject(cls, init);
    // Allowed even if the constructor threw, since DeleteLocalRef is one of the few JNI calls
    // permitted with an exception pending.
    env->DeleteLocalRef(cls);
    if (failOnJavaException(env, "new HashMap")) return nullptr;
    for (const auto& [key, value] : map) {
        // Each put makes up to three references: the key, the value and the previous value that
        // put returns.
        LocalFrame frame(env, 4);
        env->CallObjectMethod(out, put, env->NewStringUTF(key.c_str()), env->NewStringUTF(value.c_str()));
        // Stops at the first failure, so the map returned then holds only the entries added before
        // it.
        if (failOnJavaException(env, "HashMap.put")) break;
    }
    return out;
}

// JNI counts a null reference as an instance of every class, so callers must rule out null first,
// as fromJava does.
bool isA(JNIEnv* env, jobject object, const char* cls) {
    jclass c = env->FindClass(cls);
    bool yes = env->IsInstanceOf(object, c);
    env->DeleteLocalRef(c);
    return yes;
}

// Calls a no-argument method of `object` answering a primitive, by name.
template <typename T, typename Call>
T unbox(JNIEnv* env, jobject object, const char* name, const char* signature, Call call) {
    jclass cls = env->GetObjectClass(object);
    jmethodID m = env->GetMethodID(cls, name, signature);
    env->DeleteLocalRef(cls);
    // The call is a JNIEnv member function pointer whose return type must fit the signature, such
    // as CallIntMethod with "()I".
    T v = (env->*call)(object, m);
    failOnJavaException(env, name);
    return v;
}

JavaValue::Map mapOf(JNIEnv* env, jobject map) {
    LocalFrame frame(env);
    jclass journal = env->FindClass("standin/Journal");
    jmethodID pairs = env->GetStaticMethodID(journal, "pairs", "(Ljava/util/Map;)[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(journal, pairs, map));
    JavaValue::Map out;
    if (failOnJavaException(env, "Journal.pairs")) return out;
    jsize n = env->GetArrayLength(array);
    // The array alternates keys and values: {a=1, b=2} arrives as a, 1, b, 2 and is read at i = 0
    // and 2. The bound also keeps a last key without a value from reading past the end.
    for (jsize i = 0; i + 1 < n; i += 2) {
        LocalFrame pair(env, 4);
        auto key = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        auto value = static_cast<jstring>(env->GetObjectArrayElement(array, i + 1));
        // A pair with a null on either side is left out, because javaText would turn it into an
        // empty text.
        if (key && value) out.emplace(javaText(env, key), javaText(env, value));
    }
    return out;
}

} // namespace

JavaValue JavaValue::doubleValue(double v) {
    JavaValue out(Kind::Double);
    out._double = v;
    return out;
}
JavaValue JavaValue::string(std::string v) {
    JavaValue out(Kind::String);
    out._text = std::move(v);
    return out;
}
JavaValue JavaValue::map(Map v) {
    JavaValue out(Kind::Map);
    out._map = std::move(v);
    return out;
}
JavaValue JavaValue::bytes(Bytes v) {
    JavaValue out(Kind::Bytes);
    out._bytes = std::move(v);
    return out;
}

// Throws on a mismatch instead of converting, so an Int is not readable as a Long; returning the
// object lets a read be chained onto the check.
const JavaValue& JavaValue::expect(Kind kind) const {
    if (_kind != kind) throw std::logic_error("JavaValue holds another kind of value");
    return *this;
}

std::string javaText(JNIEnv* env, jstring s) {
    // Java null and an empty Java string both come out as "", so a caller who must tell them apart
    // has to check the reference first.
    if (!s) return "";
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// The result is a new local reference the caller must release, or null for the null kind.
jobject JavaValue::toJava(JNIEnv* env) const {
    jvalue v{};
    switch (_kind) {
    case Kind::Null:
        return nullptr;
    case Kind::Boolean:
        v.z = asBool() ? JNI_TRUE : JNI_FALSE;
        return box(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", v);
    case Kind::Int:
        v.i = asInt();
        return box(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", v);
    case Kind::Long:
        v.j = asLong();
        return box(env, "java/lang/Long", "(J)Ljava/lang/Long;", v);
    case Kind::Double:
        v.d = asDouble();
        return box(env, "java/lang/Double", "(D)Ljava/lang/Double;", v);
    case Kind::String:
        return env->NewStringUTF(asString().c_str());
    case Kind::Map:
        return newHashMap(env, asMap());
    case Kind::Bytes: {
        const Bytes& b = asBytes();
        jbyteArray array = env->NewByteArray(static_cast<jsize>(b.size()));
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(b.size()),
                                reinterpret_cast<const jbyte*>(b.data()));
        return array;
    }
    }
    return nullptr;
}

// Tests for exact classes before falling back to text. Types without a kind of their own, such as
// Float or Short, end up as strings: a Float of 1.5 becomes the string "1.5".
JavaValue JavaValue::fromJava(JNIEnv* env, jobject object) {
    if (!object) return null();
    if (isA(env, object, "java/lang/String")) return string(javaText(env, static_cast<jstring>(object)));
    if (isA(env, object, "java/lang/Boolean"))
        return boolean(unbox<jboolean>(env, object, "booleanValue", "()Z", &JNIEnv::CallBooleanMethod));
    if (isA(env, object, "java/lang/Integer"))
        return integer(unbox<jint>(env, object, "intValue", "()I", &JNIEnv::CallIntMethod));
    if (isA(env, object, "java/lang/Long"))
        return longValue(unbox<jlong>(env, object, "longValue", "()J", &JNIEnv::CallLongMethod));
    if (isA(env, object, "java/lang/Double"))
        return doubleValue(unbox<jdouble>(env, object, "doubleValue", "()D", &JNIEnv::CallDoubleMethod));
    // Tests the interface, so any Map implementation is accepted, though toJava always builds a
    // HashMap.
    if (isA(env, object, "java/util/Map")) return map(mapOf(env, object));
    if (isA(env, object, "[B")) {
        auto array = static_cast<jbyteArray>(object);
        // Sized from the Java array first, because GetByteArrayRegion copies into memory the
        // caller provides.
        Bytes out(static_cast<size_t>(env->GetArrayLength(array)));
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()),
                                reinterpret_cast<jbyte*>(out.data()));
        return bytes(std::move(out));
    }
    jclass cls = env->GetObjectClass(object);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    auto text = static_cast<jstring>(env->CallObjectMethod(object, toString));
    if (failOnJavaException(env, "toString")) return null();
    JavaValue out = string(javaText(env, text));
    env->DeleteLocalRef(text);
    return out;
}

} // namespace testing_support
