#pragma once
// What one gate side does to a crowd: its label, the count it leaves and the change it applies.
#include <string>

#include "foundation/types/DataGate.h"

namespace swarmline {

/// "+", "x", "-" or "÷"; empty for an unknown operation.
const char* GateSign(TypeMathSymbol type);

/// The change a side applies to a crowd of `count`: humans added (ADD, MULTIPLY) or killed (MINUS, DIVISION).
struct GateChange {
    bool adds = true;
    int amount = 0;  ///< Never negative.
};
GateChange ComputeGateChange(TypeMathSymbol type, int value, int count);

/// The count after the side (the bow dispenser's preview).
int GateResultCount(TypeMathSymbol type, int countAdd, int coeffMultiplay, int inputCount);

}  // namespace swarmline
