// Every app method the native side calls exists at its exact name and JNI signature, and
// every native the app calls is declared at the name of its exported Java_... symbol.
#include "tests/support/JniCheck.h"
#include "tests/support/JvmTest.h"

namespace {

using testing_support::LocalFrame;
using testing_support::takeJavaException;

// Checks two tables of Java methods against the classes loaded in a JVM. Both tables go through
// lookUp, which finds a static method by class, name and signature and then asks reflection
// whether it is native. Rows of kStaticMethods are called from native code and must have a Java
// body; rows of kNatives are called from Java and must be declared native. For the second table
// jniSymbol also derives the symbol name from the class and method, and the result must equal the
// one written in the row. A bad row is reported without stopping the loop, so one run lists them
// all.
struct Method {
    // Written with slashes, the form FindClass takes; jniSymbol relies on the same form to find
    // the package separators.
    const char* cls;
    const char* name;
    // Parameter types in brackets, then the result: "(DLjava/lang/String;IDI)V" takes a double, a
    // String, an int, a double and an int and returns nothing. It is part of the key because pay,
    // bonus, event and login each appear with two signatures.
    const char* signature;
};

// A row must match in its result type too, not just in its parameters: openUserAgreement answers a
// boolean in CoreManagerNative but nothing in Extra. When native code starts calling another
// static method, or calls one with other types, its row belongs here.
const Method kStaticMethods[] = {
    {"com/libKelvo/CoreManagerNative", "getContext", "()Landroid/content/Context;"},
    {"com/libKelvo/CoreManagerNative", "getWritablePath", "()Ljava/lang/String;"},
    {"com/libKelvo/CoreManagerNative", "getExternalPath", "()Ljava/lang/String;"},
    {"com/libKelvo/CoreManagerNative", "makeText", "(Ljava/lang/String;)V"},
    {"com/libKelvo/CoreManagerNative", "openUserAgreement", "()Z"},
    {"com/libKelvo/CoreManagerNative", "openUrl", "(Ljava/lang/String;)V"},
    {"com/libKelvo/CoreManagerNative", "openDialogUrl", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/libKelvo/CoreManagerNative", "openInnerUrl", "(Ljava/lang/String;)V"},
    {"com/libKelvo/CoreManagerNative", "openActivity", "(Ljava/lang/String;)Z"},
    {"com/libKelvo/KelvoLoaderNative", "onExit", "()V"},
    {"com/google/extra/platform/Utils", "get_net_state", "()I"},
    {"com/google/extra/platform/Utils", "get_ext_path", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_wrt_path", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_imsi", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_imei", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_lsn", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "macaddress", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_mobile", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_appid", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_prjid", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_mmid", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_package_name", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "getAppName", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "get_app_ver", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "getCountry", "()Ljava/lang/String;"},
    {"com/google/extra/platform/Utils", "getPayTimes", "()I"},
    {"com/google/extra/platform/Utils", "checkAppInstall", "(Ljava/lang/String;)Z"},
    {"com/google/extra/platform/Utils", "getElapsedRealtime", "()J"},
    {"com/google/extra/platform/Utils", "setStringToPasterBoard", "(Ljava/lang/String;)V"},
    {"com/google/extra/platform/Utils", "getAdvertisingId", "()Ljava/lang/String;"},
    {"com/libAD/ADManagerNative", "init", "()V"},
    {"com/libAD/ADManagerNative", "getSupportAgents", "()Ljava/lang/String;"},
    {"com/libAD/ADManagerNative", "setProperty", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/libAD/ADManagerNative", "loadAdSource", "(Ljava/util/HashMap;)V"},
    {"com/libAD/ADManagerNative", "loadAd", "(Ljava/util/HashMap;)V"},
    {"com/libAD/ADManagerNative", "openAd", "(Ljava/util/HashMap;)V"},
    {"com/libAD/ADManagerNative", "closeAd", "(Ljava/util/HashMap;)V"},
    {"com/libAD/ADManagerNative", "checkAd", "(Ljava/util/HashMap;)V"},
    {"com/libAD/ADManagerNative", "getScreenSize", "()Ljava/util/HashMap;"},
    {"com/libAD/ADManagerNative", "copyAndInstall", "(Ljava/lang/String;[B)V"},
    {"com/libTJ/DataTJManagerNative", "profileSignIn", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/libTJ/DataTJManagerNative", "profileSignOff", "()V"},
    {"com/libTJ/DataTJManagerNative", "pay", "(DDI)V"},
    {"com/libTJ/DataTJManagerNative", "pay", "(DLjava/lang/String;IDI)V"},
    {"com/libTJ/DataTJManagerNative", "buy", "(Ljava/lang/String;ID)V"},
    {"com/libTJ/DataTJManagerNative", "use", "(Ljava/lang/String;ID)V"},
    {"com/libTJ/DataTJManagerNative", "bonus", "(DI)V"},
    {"com/libTJ/DataTJManagerNative", "bonus", "(Ljava/lang/String;IDI)V"},
    {"com/libTJ/DataTJManagerNative", "startLevel", "(Ljava/lang/String;)V"},
    {"com/libTJ/DataTJManagerNative", "finishLevel", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/libTJ/DataTJManagerNative", "failLevel", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/libTJ/DataTJManagerNative", "event", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/libTJ/DataTJManagerNative", "event", "(Ljava/lang/String;Ljava/util/HashMap;)V"},
    {"com/libTJ/DataTJManagerNative", "eventValue", "(Ljava/lang/String;Ljava/util/HashMap;I)V"},
    {"com/libTJ/DataTJManagerNative", "setPlayerLevel", "(I)V"},
    {"com/libSocial/SocialManagerNative", "init", "()V"},
    {"com/libSocial/SocialManagerNative", "isSupportSocialAgent", "(I)Z"},
    {"com/libSocial/SocialManagerNative", "getBaseInfo", "(I)Ljava/util/HashMap;"},
    {"com/libSocial/SocialManagerNative", "getAppid", "(I)Ljava/lang/String;"},
    {"com/libSocial/SocialManagerNative", "openApplication", "(I)V"},
    {"com/libSocial/SocialManagerNative", "login", "(I)V"},
    {"com/libSocial/SocialManagerNative", "login", "(II)V"},
    {"com/libSocial/SocialManagerNative", "logout", "(I)V"},
    {"com/libSocial/SocialManagerNative", "isLogined", "(I)Z"},
    {"com/libSocial/SocialManagerNative", "updateUserInfo", "(I)V"},
    {"com/libSocial/SocialManagerNative", "getLoginResult", "(I)Ljava/util/HashMap;"},
    {"com/libSocial/SocialManagerNative", "getUserInfo", "(I)Ljava/util/HashMap;"},
    {"com/libSocial/SocialManagerNative", "share", "(Ljava/util/HashMap;)V"},
    {"com/libSocial/SocialManagerNative", "invite", "(Ljava/util/HashMap;)V"},
    {"com/libSocial/SocialManagerNative", "inviteEnable", "(Ljava/util/HashMap;)Z"},
    {"com/libPH/PHManagetNative", "setDisplayNotificationNumber", "(I)V"},
    {"com/libPH/PHManagetNative", "addTag", "(Ljava/util/HashMap;)V"},
    {"com/libPH/PHManagetNative", "removeTag", "(Ljava/util/HashMap;)V"},
    {"com/libPH/PHManagetNative", "resetTag", "()V"},
    {"com/libPH/PHManagetNative", "addAlias", "(Ljava/lang/String;I)V"},
    {"com/pn/gamedemo/OffersCall", "openDialogWeb", "(Ljava/lang/String;)V"},
    {"com/pn/gamedemo/OffersCall", "showToast", "(Ljava/lang/String;)V"},
    {"com/pn/gamedemo/OffersCall", "sendWeiXinMsgToCircle",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/pn/gamedemo/OffersCall", "sendWeiXinToFriend",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/google/extra/Extra", "openUserAgreement", "()V"},
    {"com/google/extra/Extra", "openRank", "(Ljava/lang/String;)V"},
    {"com/google/extra/Extra", "openHeadlineDialog", "(Ljava/lang/String;)V"},
    {"com/google/extra/Extra", "openActivityWeb", "(Ljava/lang/String;IIII)V"},
    {"com/google/extra/Extra", "postLevelData", "(IIII)V"},
};

// Pairs a declaration on the Java side with the symbol the JVM looks for when that method is first
// called.
struct Native {
    Method method;
    // Spelled out in full rather than computed, so that the name jniSymbol derives is compared
    // with an independent one.
    const char* symbol;
};

// The symbols are short names, without the signature. That works while no class here has two
// native methods of the same name, since JNI adds the encoded parameter types for overloaded
// natives. The OffersCall in these rows is in pn/zq/moxipop, a different class from the
// com/pn/gamedemo one in kStaticMethods.
const Native kNatives[] = {
    {{"com/libAD/ADManagerNative", "nativeSetSourceItemStatus", "(II)V"},
     "Java_com_libAD_ADManagerNative_nativeSetSourceItemStatus"},
    {{"com/libAD/ADManagerNative", "nativeOnAdClicked", "(I)V"},
     "Java_com_libAD_ADManagerNative_nativeOnAdClicked"},
    {{"com/libAD/ADManagerNative", "nativeSetSourceItemManualCheckStatus", "(I)V"},
     "Java_com_libAD_ADManagerNative_nativeSetSourceItemManualCheckStatus"},
    {{"com/libAD/ADManagerNative", "nativeOpenResult", "(II)V"},
     "Java_com_libAD_ADManagerNative_nativeOpenResult"},
    {{"com/libAD/ADManagerNative", "nativeAddGameCoin", "(IIILjava/lang/String;)V"},
     "Java_com_libAD_ADManagerNative_nativeAddGameCoin"},
    {{"com/libAD/ADManagerNative", "nativeGameAwaken", "()V"},
     "Java_com_libAD_ADManagerNative_nativeGameAwaken"},
    {{"com/libAD/ADManagerNative", "getClickLimitNum", "()I"},
     "Java_com_libAD_ADManagerNative_getClickLimitNum"},
    {{"com/libSocial/SocialManagerNative", "nativeOnLoginResult", "(ILjava/util/HashMap;)V"},
     "Java_com_libSocial_SocialManagerNative_nativeOnLoginResult"},
    {{"com/libSocial/SocialManagerNative", "nativeOnUpdateUserInfoFinish", "(ILjava/util/HashMap;)V"},
     "Java_com_libSocial_SocialManagerNative_nativeOnUpdateUserInfoFinish"},
    {{"com/libSocial/SocialManagerNative", "nativeOnShareResult", "(Ljava/util/HashMap;)V"},
     "Java_com_libSocial_SocialManagerNative_nativeOnShareResult"},
    {{"com/libPH/PHManagetNative", "nativeSetCustomerAction", "(Ljava/lang/String;)V"},
     "Java_com_libPH_PHManagetNative_nativeSetCustomerAction"},
    {{"com/libKelvo/MmChnlManager", "nativeGetValue", "(Ljava/lang/String;)Ljava/lang/String;"},
     "Java_com_libKelvo_MmChnlManager_nativeGetValue"},
    {{"com/google/extra/platform/Utils", "generateSign", "(Ljava/lang/String;I)Ljava/lang/String;"},
     "Java_com_google_extra_platform_Utils_generateSign"},
    {{"pn/zq/moxipop/OffersCall", "nativeSetGiftEnabled", "(Z)V"},
     "Java_pn_zq_moxipop_OffersCall_nativeSetGiftEnabled"},
    {{"pn/zq/moxipop/OffersCall", "nativeEndGame", "()V"}, "Java_pn_zq_moxipop_OffersCall_nativeEndGame"},
};

// The JVM's short name for a native method: "Java_", then the class and the method with
// "/" as "_" and "_" escaped as "_1".
std::string jniSymbol(const std::string& cls, const std::string& method) {
    std::string out = "Java_";
    // Appends one part to `out`, escaping as it goes. The two replacements differ so that a
    // separator and a real underscore stay apart: class "com/google/extra/platform/Utils" with
    // method "get_imei" gives "Java_com_google_extra_platform_Utils_get_1imei". Other characters
    // are copied as they are, which is enough for the ASCII names in the tables.
    auto add = [&out](const std::string& part) {
        for (char c : part) {
            if (c == '/')
                out += '_';
            else if (c == '_')
                out += "_1";
            else
                out += c;
        }
    };
    add(cls);
    // Added directly and not through `add`, which would turn this separator into "_1".
    out += '_';
    add(method);
    return out;
}

class AppClassesTest : public testing_support::JvmTest {
protected:
    // Whether `m` exists as a static method, and whether it is native.
    std::pair<bool, bool> lookUp(const Method& m) {
        // Releases the class and reflection references on every way out. Without it they would
        // pile up over the tables' many rows, because native code called from a long-running test
        // does not return to Java in between.
        LocalFrame frame(env());
        jclass cls = env()->FindClass(m.cls);
        if (!cls) {
            // FindClass left an exception pending, and few JNI calls are allowed until it is
            // cleared, so it is taken here and its text goes into the message. The caller's own
            // check on `found` fails as well.
            ADD_FAILURE() << m.cls << ": " << takeJavaException(env());
            return {false, false};
        }
        // Matches the exact name and signature among static methods only; an instance method with
        // the same signature counts as missing.
        jmethodID id = env()->GetStaticMethodID(cls, m.name, m.signature);
        if (!id) {
            // Only the clearing matters here. The text is dropped because the caller prints the
            // class, name and signature itself.
            takeJavaException(env());
            return {false, false};
        }
        // A method ID says nothing about modifiers, so it is turned into a
        // java.lang.reflect.Method. JNI_TRUE states that the ID belongs to a static method and has
        // to agree with the lookup above.
        jobject reflected = env()->ToReflectedMethod(cls, id, JNI_TRUE);
        jclass methodClass = env()->GetObjectClass(reflected);
        jint modifiers =
            env()->CallIntMethod(reflected, env()->GetMethodID(methodClass, "getModifiers", "()I"));
        EXPECT_FALSE(env()->ExceptionCheck());
        constexpr jint kNative = 0x100; // java.lang.reflect.Modifier.NATIVE
        // The modifiers are a set of bits: a public static native method has 0x1 + 0x8 + 0x100 =
        // 0x109, and the mask leaves 0x100. Without native it is 0x9, and the mask leaves 0.
        return {true, (modifiers & kNative) != 0};
    }
};

TEST_F(AppClassesTest, EveryCalledMethodExistsAtItsSignature) {
    for (const Method& m : kStaticMethods) {
        auto [found, isNative] = lookUp(m);
        // The signature is printed too, as the name alone would not tell two overloads apart.
        EXPECT_TRUE(found) << m.cls << "." << m.name << m.signature;
        // A native method here would mean that the row describes a call in the other direction.
        // For a method not found lookUp answers false, so this check adds no second failure.
        EXPECT_FALSE(isNative) << m.cls << "." << m.name;
    }
}

TEST_F(AppClassesTest, EveryNativeIsDeclaredUnderItsExportedName) {
    for (const Native& n : kNatives) {
        auto [found, isNative] = lookUp(n.method);
        // A method that exists with a Java body fails too: the JVM would run that body and never
        // look for the symbol.
        EXPECT_TRUE(found && isNative) << n.method.cls << "." << n.method.name << n.method.signature;
        // Runs even when the lookup failed, so a missing declaration and a misspelled symbol show
        // up in the same run.
        EXPECT_EQ(jniSymbol(n.method.cls, n.method.name), n.symbol);
    }
}

} // namespace
