#pragma once
// Short strings: texts with a character limit (255 unless a type says less).
// Every assignment with a limit goes through CutText, which counts UTF-8
// characters and never splits one.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kShortStringMax = 255;

// The first maxChars characters of text (all of it when shorter).
std::string CutText(std::string_view text, std::size_t maxChars = kShortStringMax);

// The number of UTF-8 characters in text.
std::size_t CharCount(std::string_view text);
