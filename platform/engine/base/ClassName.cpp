/*
 * Turns the compiler's name for a type into readable text: demangle it, then cut the engine and
 * anonymous namespace prefixes wherever they occur, template arguments included.
 */
#include "platform/engine/base/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string demangledClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    // When demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (const char* prefix : {"engine::", "(anonymous namespace)::"}) {
        const std::string p(prefix);
        for (size_t at; (at = name.find(p)) != std::string::npos;) name.erase(at, p.size());
    }
    return name;
}

} // namespace engine
