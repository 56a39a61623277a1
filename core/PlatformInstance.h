// The one instance of an SDK service whose class lives here in core while the class that
// does the work, its platform half, lives in core/android, above core. The half registers
// a maker when the library is loaded (a static registrar, and the start that wires the
// layers); getInstance makes the instance from it at the first ask, under a call-once. So
// core names no symbol of core/android, and the build links them one way only.
//
//   kelvo::PlatformInstance<FileUtils>::setMaker(&makeAndroidFileUtils);   // core/android
//   FileUtils* files = kelvo::PlatformInstance<FileUtils>::get("kelvo::FileUtils");
#pragma once

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kelvo {

template <typename T>
class PlatformInstance {
public:
    using Maker = T* (*)();

    // Registering again (the same maker) changes nothing.
    static void setMaker(Maker maker) { s_maker = maker; }

    static T* get(const char* what) {
        static std::once_flag once;
        static T* instance = nullptr;
        std::call_once(once, [what] {
            if (!s_maker) {
                // A build that left out core/android: nothing can answer, so stop loudly.
                std::fprintf(stderr, "%s: no platform half registered (core/android is not linked)\n", what);
                std::abort();
            }
            instance = s_maker();
        });
        return instance;
    }

private:
    // Constant-initialized: a registrar that runs before any other static object still finds it.
    static inline Maker s_maker = nullptr;
};

} // namespace kelvo
