// The launch's steps of the folders above the foundation.
#include "foundation/LaunchSteps.h"

#include "core/Log.h"

LaunchSteps& LaunchSteps::get() {
    static LaunchSteps steps;
    return steps;
}

void LaunchSteps::run(const std::function<void()>& step, const char* name) {
    if (step)
        step();
    else
        kelvo::log2("AppDelegate", "launch step %s: not in this build", name);
}
