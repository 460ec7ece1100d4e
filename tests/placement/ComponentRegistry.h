#pragma once
// Every component class of the game outside the engine, listed by the build from the source folder
// (list_components.py), so that a new class is in the list the moment it is written.
#include <span>
#include <string_view>

namespace placement {

struct ComponentClass {
    /// Qualified as the compiler's type information spells it, template arguments left out:
    /// "swarmline::shipattack::Hammer", "content::(anonymous namespace)::Fade".
    std::string_view name;
    std::string_view typeName;  ///< Its kTypeName; empty for a class that declares none.
    std::string_view file;      ///< Below the source folder.
    std::string_view bases;     ///< Its listed bases, comma-separated.
};

std::span<const ComponentClass> ComponentClasses();

}  // namespace placement
