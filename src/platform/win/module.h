#pragma once
// Modules and their string resources. The only module with strings here is
// the system module "USER", whose string 514 is the name of the user.
#include <cstdint>
#include <string>

namespace win {

using HINSTANCE = uint16_t;

inline constexpr unsigned kUserNameString = 514;

// A handle of 32 or more for a module that exists (the name matches without
// regard to case, with or without ".EXE"); otherwise 2, "file not found".
HINSTANCE LoadLibrary(const std::string& moduleName);

// Puts string `id` of the module into buffer, at most bufferMax - 1 characters
// (room is kept for the terminating zero the caller's buffer has), and returns
// how many characters it put there; 0 and an empty buffer when there is no
// such string.
int LoadString(HINSTANCE instance, unsigned id, std::string& buffer, int bufferMax);

// The system modules stay resident, as they do in Windows; releasing one only
// ends the caller's use of the handle.
void FreeLibrary(HINSTANCE instance);

}  // namespace win
