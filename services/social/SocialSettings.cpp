// The social service's settings, starting from the build's values.
#include "services/social/SocialSettings.h"

#include <mutex>

#ifndef KELVO_GRAPH_HOST
#define KELVO_GRAPH_HOST "graph.facebook.com"
#endif

namespace kelvo {
namespace social {
namespace {

struct Values {
    std::mutex mutex;
    std::string graphHost = KELVO_GRAPH_HOST;
};

// Never destroyed: any thread may read it while the process exits.
Values& values() {
    static Values* v = new Values;
    return *v;
}

} // namespace

std::string SocialSettings::graphHost() {
    std::lock_guard<std::mutex> lock(values().mutex);
    return values().graphHost;
}

void SocialSettings::setGraphHost(const std::string& host) {
    std::lock_guard<std::mutex> lock(values().mutex);
    values().graphHost = host;
}

} // namespace social
} // namespace kelvo
