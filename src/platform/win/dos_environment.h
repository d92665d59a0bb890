#pragma once
// GetDOSEnvironment: the process environment as a DOS environment block,
// NAME=value entries each ended by a zero byte, the block ended by an empty
// entry (so the last two bytes are zeros). The entries come from
// host::ProcessEnvironment, which tests replace.
//
// PATH is written the DOS way: each entry as a drive-letter path
// (/usr/local/bin -> C:\usr\local\bin), joined with ";". An entry on a file
// system without a drive letter, or a relative one, keeps its Linux form.
// Texts that are not valid UTF-8 are made readable (win::OemToAnsi).
#include <string>

namespace win {

std::string GetDOSEnvironment();

// The PATH value in its DOS form.
std::string DosSearchPath(const std::string& linuxPath);

}  // namespace win
