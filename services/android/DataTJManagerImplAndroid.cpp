// The statistics calls on the Java side, and the one statistics instance.
#include "services/android/DataTJManagerImplAndroid.h"

#include "core/PlatformInstance.h"
#include "core/android/JNIHelper.h"
#include "services/android/JavaArgs.h"


namespace kelvo {
namespace tj {

namespace {

using services::JavaLocal;
using services::javaString;

// Forwards statistics calls to static methods of one Java class. init resolves the class and its
// method ids into a shared table; each sender then asks envFor for the environment and the table,
// converts its arguments, makes the call and clears any Java exception. A sender that gets no
// environment drops its event silently, with no queue or retry. The platform instance is
// registered as a maker function while static objects are constructed.
const char kJavaClass[] = "com/libTJ/DataTJManagerNative";

// The class and its methods, published by init once the class is found.
struct JavaMethods {
    jclass cls = nullptr;
    jmethodID profileSignIn = nullptr;
    jmethodID profileSignOff = nullptr;
    // payMoney and payItem are two overloads of the Java method "pay", so each needs an id of its
    // own; the bonus and event pairs work the same way.
    jmethodID payMoney = nullptr;
    jmethodID payItem = nullptr;
    jmethodID buy = nullptr;
    jmethodID use = nullptr;
    jmethodID bonusAmount = nullptr;
    jmethodID bonusItem = nullptr;
    jmethodID startLevel = nullptr;
    jmethodID finishLevel = nullptr;
    jmethodID failLevel = nullptr;
    jmethodID event = nullptr;
    jmethodID eventMap = nullptr;
    jmethodID eventValue = nullptr;
    // Used by setUserLevel; the Java method has the other name.
    jmethodID setPlayerLevel = nullptr;
};

// Shared by all senders: init fills it and they read it through envFor.
services::PublishedMethods<JavaMethods> s_java;

// The member pointer tells which method the caller is about to use, so one function serves all
// senders. The table comes back through the second parameter.
JNIEnv* envFor(jmethodID JavaMethods::*member, const JavaMethods*& java) {
    return s_java.envFor(member, java);
}

// item, count, price: "buy" and "use".
void callItem(jmethodID JavaMethods::*member, const char* item, int count, double price) {
    // Left uninitialised on purpose of the pattern used here: it is read only after the
    // environment test below has passed.
    const JavaMethods* java;
    JNIEnv* env = envFor(member, java);
    if (!env) return;
    JavaLocal<jstring> name(env, javaString(env, item));
    env->CallStaticVoidMethod(java->cls, java->*member, name.get(), static_cast<jint>(count),
                              static_cast<jdouble>(price));
    // An exception left pending would make later JNI calls on this thread invalid and surface in
    // the Java caller.
    JNIHelper::clearException(env);
}

// Two texts: "finishLevel", "failLevel" and "event".
void callTwoTexts(jmethodID JavaMethods::*member, const char* first, const char* second) {
    const JavaMethods* java;
    JNIEnv* env = envFor(member, java);
    if (!env) return;
    JavaLocal<jstring> a(env, javaString(env, first));
    JavaLocal<jstring> b(env, javaString(env, second));
    // Both texts are Java strings in all three signatures, so swapping them would go unnoticed by
    // the compiler and by JNI.
    env->CallStaticVoidMethod(java->cls, java->*member, a.get(), b.get());
    JNIHelper::clearException(env);
}

} // namespace

namespace {
DataTJManagerImpl* makeInstance() {
    return new DataTJManagerImplAndroid;
}
struct Registrar {
    // Only the function pointer is stored at this point; the manager object is built when the
    // maker is called.
    Registrar() { PlatformInstance<DataTJManagerImpl>::setMaker(&makeInstance); }
};
// The object exists for its constructor, which does the registration.
const Registrar registrar;
} // namespace

// Named by the build so that every program linking this library keeps the registrar.
extern "C" void kelvo_tj_android_linked() {}

void DataTJManagerImplAndroid::init() {
    // The base initialisation comes first and happens even when there is no Java environment to
    // publish methods from.
    DataTJManagerImpl::init();
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return;
    // The callback fills the table it is given, looking up each id by name and signature. A
    // signature must match the Java declaration exactly, or the lookup finds nothing.
    s_java.publish(env, kJavaClass, [](JavaMethods& java, auto& method) {
        java.profileSignIn = method("profileSignIn", "(Ljava/lang/String;Ljava/lang/String;)V");
        java.profileSignOff = method("profileSignOff", "()V");
        java.payMoney = method("pay", "(DDI)V");
        // The letters follow the argument order of the item form of pay: money D, item String,
        // count I, price D, source I.
        java.payItem = method("pay", "(DLjava/lang/String;IDI)V");
        java.buy = method("buy", "(Ljava/lang/String;ID)V");
        java.use = method("use", "(Ljava/lang/String;ID)V");
        java.bonusAmount = method("bonus", "(DI)V");
        java.bonusItem = method("bonus", "(Ljava/lang/String;IDI)V");
        java.startLevel = method("startLevel", "(Ljava/lang/String;)V");
        java.finishLevel = method("finishLevel", "(Ljava/lang/String;Ljava/lang/String;)V");
        java.failLevel = method("failLevel", "(Ljava/lang/String;Ljava/lang/String;)V");
        java.event = method("event", "(Ljava/lang/String;Ljava/lang/String;)V");
        // The Java name equals that of the two-text event; the HashMap in the signature selects
        // this overload.
        java.eventMap = method("event", "(Ljava/lang/String;Ljava/util/HashMap;)V");
        java.eventValue = method("eventValue", "(Ljava/lang/String;Ljava/util/HashMap;I)V");
        java.setPlayerLevel = method("setPlayerLevel", "(I)V");
    });
    // Removes any exception still pending after the lookups, so that it does not reach the caller
    // of init.
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::profileSignIn(const char* a, const char* b) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::profileSignIn, java);
    if (!env) return;
    // Both sign-in texts go through javaStringOrEmpty, whereas the other senders use javaString.
    JavaLocal<jstring> first(env, services::javaStringOrEmpty(env, a));
    JavaLocal<jstring> second(env, services::javaStringOrEmpty(env, b));
    env->CallStaticVoidMethod(java->cls, java->profileSignIn, first.get(), second.get());
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::profileSignOff() {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::profileSignOff, java);
    if (!env) return;
    env->CallStaticVoidMethod(java->cls, java->profileSignOff);
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::setUserLevel(int level) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::setPlayerLevel, java);
    if (!env) return;
    env->CallStaticVoidMethod(java->cls, java->setPlayerLevel, static_cast<jint>(level));
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::pay(double money, double amount, int source) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::payMoney, java);
    if (!env) return;
    // pay(6, 60, 2) sends 6.0, 60.0 and 2, matching "(DDI)V"; the two doubles have the same type,
    // so their order alone tells money from amount.
    env->CallStaticVoidMethod(java->cls, java->payMoney, static_cast<jdouble>(money), static_cast<jdouble>(amount),
                              static_cast<jint>(source));
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::pay(double money, const char* item, int count, double price, int source) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::payItem, java);
    if (!env) return;
    JavaLocal<jstring> name(env, javaString(env, item));
    // The item name sits between money and count here, unlike in buy and bonus, where it comes
    // first.
    env->CallStaticVoidMethod(java->cls, java->payItem, static_cast<jdouble>(money), name.get(),
                              static_cast<jint>(count), static_cast<jdouble>(price), static_cast<jint>(source));
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::buy(const char* item, int count, double price) {
    // buy and use share one signature, so they differ just in the member pointer handed to
    // callItem.
    callItem(&JavaMethods::buy, item, count, price);
}

void DataTJManagerImplAndroid::use(const char* item, int count, double price) {
    callItem(&JavaMethods::use, item, count, price);
}

void DataTJManagerImplAndroid::bonus(double amount, int source) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::bonusAmount, java);
    if (!env) return;
    env->CallStaticVoidMethod(java->cls, java->bonusAmount, static_cast<jdouble>(amount), static_cast<jint>(source));
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::bonus(const char* item, int count, double price, int source) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::bonusItem, java);
    if (!env) return;
    JavaLocal<jstring> name(env, javaString(env, item));
    // Same argument order as buy with the source added at the end, as "(Ljava/lang/String;IDI)V"
    // requires.
    env->CallStaticVoidMethod(java->cls, java->bonusItem, name.get(), static_cast<jint>(count),
                              static_cast<jdouble>(price), static_cast<jint>(source));
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::startLevel(const char* name) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::startLevel, java);
    if (!env) return;
    // The wrapper stays in scope until after the call, so the string reference is held while Java
    // uses it.
    JavaLocal<jstring> text(env, javaString(env, name));
    env->CallStaticVoidMethod(java->cls, java->startLevel, text.get());
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::finishLevel(const char* name, const char* label) {
    // The level name goes first and the label second; failLevel keeps the same order.
    callTwoTexts(&JavaMethods::finishLevel, name, label);
}

void DataTJManagerImplAndroid::failLevel(const char* name, const char* label) {
    callTwoTexts(&JavaMethods::failLevel, name, label);
}

void DataTJManagerImplAndroid::event(const char* id, const char* label) {
    callTwoTexts(&JavaMethods::event, id, label);
}

// The analytics has no event with a label and a number: nothing is sent.
void DataTJManagerImplAndroid::event(const char*, const char*, int) {}

void DataTJManagerImplAndroid::event(const char* id, std::unordered_map<std::string, std::string>& values) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::eventMap, java);
    if (!env) return;
    JavaLocal<jstring> name(env, javaString(env, id));
    // A Java HashMap is requested anew on each call, so nothing is kept between events.
    JavaLocal<jobject> map(env, JNIHelper::map2JavaHashMap(values));
    env->CallStaticVoidMethod(java->cls, java->eventMap, name.get(), map.get());
    JNIHelper::clearException(env);
}

void DataTJManagerImplAndroid::event(const char* id, std::unordered_map<std::string, std::string>& values,
                                     int value) {
    const JavaMethods* java;
    JNIEnv* env = envFor(&JavaMethods::eventValue, java);
    if (!env) return;
    JavaLocal<jstring> name(env, javaString(env, id));
    JavaLocal<jobject> map(env, JNIHelper::map2JavaHashMap(values));
    // The number travels as a separate int after the map instead of as an entry in it, so it
    // cannot collide with a key in values.
    env->CallStaticVoidMethod(java->cls, java->eventValue, name.get(), map.get(), static_cast<jint>(value));
    JNIHelper::clearException(env);
}

} // namespace tj
} // namespace kelvo
