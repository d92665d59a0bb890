#pragma once
// The text form of fractions: up to 15 significant digits, trailing zeros
// dropped, in the user's decimal separator.
#include <string>

// Reads the decimal separator from WIN.INI ("intl", "sDecimal"; its first
// character, "." when the key is missing or empty). Called once at process
// start; until then, and after a failed read, the separator is ".".
void LoadDecimalSeparator();

// The separator GeneralFloatText writes.
const std::string& DecimalSeparator();

// Fixed form (12.5, 0.00048828125) for magnitudes from 0.0001 up to below
// 10^15, scientific form with an unsigned positive exponent (1.5E-5, 1E15)
// outside it; 0 for zero.
std::string GeneralFloatText(long double value);
