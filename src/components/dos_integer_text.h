#pragma once
// The integer reading of the DOS component's date and time fields.
#include <string>

// Leading blanks, an optional "+" or "-", then decimal digits, or hexadecimal
// digits after a "$"; nothing may follow. Anything else, an empty text
// included, raises EConvertError "'<text>' is not a valid integer value".
int ReadIntegerField(const std::string& text);
