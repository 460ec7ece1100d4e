/*
 * Computes gate results in 64 bits and clamps them to the 32-bit range; the product of two 32-bit
 * values also fits before the clamp.
 */
#include "foundation/types/DataGate.h"

#include <algorithm>
#include <limits>

namespace swarmline {
namespace {

// For example, 2000000000 + 2000000000 gives 2147483647.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t DataGate::GetFullResultValue(int32_t inputCount, TypeMathSymbol type, int32_t value) {
    const int64_t x = inputCount, v = value;
    switch (type) {
        case TypeMathSymbol::ADD:
            return Saturate(x + v);
        case TypeMathSymbol::MULTIPLY:
            return Saturate(x * v);
        case TypeMathSymbol::MINUS:
            return Saturate(x - v);
        case TypeMathSymbol::DIVISION:
            return v == 0 ? 0 : Saturate(x / v);  // 64-bit: INT_MIN / -1 is fine
        default:
            return inputCount;
    }
}

// 10 divided by 3 gives 3, a change of -7; dividing by 0 gives -10, the whole count.
int32_t DataGate::GetCountAddValue(int32_t inputCount, TypeMathSymbol type, int32_t value) {
    return Saturate(int64_t{GetFullResultValue(inputCount, type, value)} - inputCount);
}

}  // namespace swarmline
