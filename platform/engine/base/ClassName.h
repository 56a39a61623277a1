// The class name of an object's dynamic type, for dumps: "Sprite", "ui::Button",
// "GameWinLayer". The engine's own namespace is left out; other namespaces stay.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string demangledClassName(const std::type_info& type);

template <typename T>
std::string classNameOf(const T& object) {
    return demangledClassName(typeid(object));
}

} // namespace engine
