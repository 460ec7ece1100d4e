#pragma once
// Static type names and declared interfaces: what the SDK uses where a name or a base class matters at
// run time. A class gives its name as `static constexpr std::string_view kTypeName` and, when it is bound
// and resolved by interface, its interfaces as `using Interfaces = velkora::Implements<IA, IB>`.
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

template <class T>
inline std::string_view TypeNameOf() {
    if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return typeid(T).name();
}

}  // namespace velkora
