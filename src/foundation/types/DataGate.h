#pragma once
// The vocabulary every gate shares: the four operations, the designers' gate data and the interface of a
// gate side. The count formulas saturate at the int range instead of overflowing.
#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {
class Transform;
}

namespace swarmline {

enum class TypeMathSymbol : int32_t {
    ADD = 0,       ///< x + v
    MULTIPLY = 1,  ///< x * v
    MINUS = 2,     ///< x - v
    DIVISION = 3,  ///< x / v, truncated toward zero; 0 when v is 0
};

/// A bad operation (shown in the bad material; kept out of early pools).
constexpr bool IsBad(TypeMathSymbol s) { return s == TypeMathSymbol::MINUS || s == TypeMathSymbol::DIVISION; }

/// One gate layout: an operation and a value per side, in side order. Shared and read-only at run time.
struct DataGate {
    std::vector<TypeMathSymbol> simbols;
    std::vector<int32_t> values;

    /// The count after passing a side; an unknown operation leaves it unchanged.
    static int32_t GetFullResultValue(int32_t inputCount, TypeMathSymbol type, int32_t value);
    /// The change of the count (result minus input, negative for a loss).
    static int32_t GetCountAddValue(int32_t inputCount, TypeMathSymbol type, int32_t value);
};

/// One gate side that takes an operation and a value.
class ICanDataGateApplay {
public:
    virtual ~ICanDataGateApplay() = default;
    virtual void SetValue(TypeMathSymbol simbolType, int32_t value) = 0;
    /// Called with the side right after a crowd has used it; the gate adds its own callback.
    virtual engine::Event<ICanDataGateApplay&>& CallbackGetMultiplay() = 0;
    /// True stops the side from acting on any further crowd.
    virtual void SetBlock(bool block) = 0;
    /// The side's place in the scene; null where a side does not support it.
    virtual engine::Transform* GetTransform() { return nullptr; }
};

}  // namespace swarmline
