#pragma once
// The OEM (DOS) and ANSI (Windows) character sets. On Linux both are UTF-8,
// so a valid text passes unchanged; bytes that are not valid UTF-8 (a file
// name from another encoding) become U+FFFD, so the text still shows
// readably wherever it goes.
#include <string>
#include <string_view>

namespace win {

std::string OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);

}  // namespace win
