#pragma once
// The sections and keys of Kalimo.ini the main window writes, for the
// drivers that save and measure settings files.
namespace settings_save {

inline const char* const kKeys[][2] = {
    {"Color", "Cal"},    {"Color", "Back"},    {"Cal", "Height"}, {"Cal", "Width"},
    {"Form", "Height"},  {"Form", "Width"},    {"Form", "Left"},  {"Form", "Top"},
    {"Form", "CHeight"}, {"Form", "CWidth"},   {"Font", "Name"},  {"Font", "Size"},
    {"Font", "Color"},   {"Pie", "BackColor"}, {"Pie", "Color"},  {"Cal", "Lang"},
};

}  // namespace settings_save
