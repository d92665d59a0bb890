#pragma once
// Free memory as the status panel shows it: "15.7Mb Free Memory".
#include <cstdint>
#include <string>

// The free memory of the system.
std::string FreeMemoryText();

// The text for a byte count: the megabytes cut to their first 4 characters,
// but never short of the whole megabytes (32768Mb Free Memory), then
// "Mb Free Memory".
std::string FreeMemoryTextOf(uint64_t freeBytes);
