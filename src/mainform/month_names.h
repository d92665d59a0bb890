#pragma once
// The month names in five languages, indexed from 1: the entry for month m
// (1 = January) in the language with offset L (0 English, 12 Spanish,
// 24 German, 36 French, 48 Italian) is MonthNames(m + L).
#include <string>

inline constexpr int kMonthNameCount = 60;

// The name at index 1..60; an empty text outside that range.
const std::string& MonthNames(int index);
