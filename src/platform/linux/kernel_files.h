#pragma once
// Whole reads of the text files the kernel makes as they are read (under
// /proc and /sys). Their size says nothing (0, or a page in sysfs), so they
// are read to their end, straight through read(2) into one string.
#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The file's text; nothing when it cannot be opened or a read fails.
std::optional<std::string> ReadKernelFile(const std::filesystem::path& file);

// The text up to the first line feed (without it); "" when the file cannot
// be read.
std::string FirstLineOfKernelFile(const std::filesystem::path& file);

}  // namespace host
