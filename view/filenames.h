// view/filenames.h — how long a file name the program keeps: the picture's
// and the table's names are cut to their first 250 characters, as every
// file-name assignment of the window does. No Qt here.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t kKeptFileNameLength = 250;

// The first kKeptFileNameLength characters of a UTF-8 name, counted as the
// window's text fields count them (a character beyond the Basic Multilingual
// Plane counts twice). A character that would straddle the limit is left out
// whole rather than split.
inline std::string KeptFileName(const std::string& name)
{
    std::size_t units = 0, at = 0;
    while (at < name.size()) {
        const auto lead = static_cast<unsigned char>(name[at]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t width = bytes == 4 ? 2 : 1;
        if (units + width > kKeptFileNameLength)
            return name.substr(0, at);
        units += width;
        at += bytes;
    }
    return name;
}
