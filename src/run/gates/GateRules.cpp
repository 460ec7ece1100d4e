/*
 * Turns a gate's operation and value into a label, a change for a given crowd size and a resulting
 * count, keeping no state and giving a neutral answer for an operation outside the four.
 */
#include "run/gates/GateRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace swarmline {

namespace {
int Saturate(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

const char* GateSign(TypeMathSymbol type) {
    switch (type) {
        case TypeMathSymbol::ADD:
            return "+";
        case TypeMathSymbol::MULTIPLY:
            return "x";
        case TypeMathSymbol::MINUS:
            return "-";
        case TypeMathSymbol::DIVISION:
            return "\xC3\xB7";
    }
    return "";
}

// Works in 64 bits because count times value can overflow an int; Saturate clamps the result back.
// For 10 figures, x3 adds 10 * 3 - 10 = 20, and x0 adds 0, not a negative amount.
GateChange ComputeGateChange(TypeMathSymbol type, int value, int count) {
    const int64_t x = count, v = value;
    switch (type) {
        case TypeMathSymbol::ADD:
            return {true, Saturate(std::max<int64_t>(v, 0))};
        case TypeMathSymbol::MULTIPLY:
            return {true, Saturate(std::max<int64_t>(x * v - x, 0))};
        case TypeMathSymbol::MINUS:
            return {false, Saturate(std::max<int64_t>(v, 0))};
        case TypeMathSymbol::DIVISION:
            // Integer division rounds the survivors down: 10 figures by 3 leaves 3, so 7 die. A
            // divisor of 0 kills the whole crowd.
            return {false, Saturate(v == 0 ? x : x - x / v)};
    }
    return {true, 0};
}

int GateResultCount(TypeMathSymbol type, int countAdd, int coeffMultiplay, int inputCount) {
    switch (type) {
        case TypeMathSymbol::ADD:
            return DataGate::GetFullResultValue(inputCount, type, countAdd);
        case TypeMathSymbol::MINUS:
            return DataGate::GetFullResultValue(inputCount, type, countAdd);
        case TypeMathSymbol::MULTIPLY:
        case TypeMathSymbol::DIVISION:
            return DataGate::GetFullResultValue(inputCount, type, coeffMultiplay);
    }
    return inputCount;
}

}  // namespace swarmline
