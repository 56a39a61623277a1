// host::HostCallLog: has every call that chosen Java stand-in classes receive written to the
// Android log, one line a call under the class's simple name (standin.CallLog, whose
// `write` is bound here to the log), so that the host's `log` shows what the Java side got:
//
//   host::HostCallLog::install(vm, {"com/libTJ/DataTJManagerNative"});
//   // D/DataTJManagerNative: startLevel("1")
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace host {

class HostCallLog {
public:
    // Main thread. Classes in slash form; false (with a message on stderr) when the Java
    // side lacks the call log.
    static bool install(JavaVM* vm, const std::vector<std::string>& classes);
};

} // namespace host
