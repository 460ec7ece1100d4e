#pragma once
// Static type names and declared interfaces: what the SDK uses where a name or a base class matters at
// run time. A class gives its name as `static constexpr std::string_view kTypeName` and, when it is bound
// and resolved by interface, its interfaces as `using Interfaces = velkora::Implements<IA, IB>`.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace velkora {

template <class... I>
struct Implements {};

namespace detail {
template <class T, class = void>
struct InterfacesOf {
    using type = Implements<>;
};
template <class T>
struct InterfacesOf<T, std::void_t<typename T::Interfaces>> {
    using type = typename T::Interfaces;
};
}  // namespace detail

/// The class's own name; for a class without one (an interface), its readable compiler name.
template <class T>
inline std::string_view TypeNameOf() {
    if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else {
        static const std::string name = [] {
            int status = 0;
            char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
            std::string s = status == 0 && readable ? readable : typeid(T).name();
            std::free(readable);
            return s;
        }();
        return name;
    }
}

}  // namespace velkora
