// base/messages.h — every message text the program shows, in one place.
// "%s" and "%d" are filled in where the error is raised, with Filled.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Picture loading.
inline constexpr const char* kUnknownExtension = "Unknown picture file extension (.%s)";
inline constexpr const char* kCannotOpenFile = "Cannot open file %s";
inline constexpr const char* kBitmapNotValid = "Bitmap image is not valid";
inline constexpr const char* kIconNotValid = "Icon image is not valid";
inline constexpr const char* kMetafileNotValid = "Metafile is not valid";
inline constexpr const char* kStreamReadError = "Stream read error";

// The sample table.
inline constexpr const char* kFileNotFound = "File not found";                 // 2
inline constexpr const char* kInvalidFilename = "Invalid filename";            // 3
inline constexpr const char* kTooManyOpenFiles = "Too many open files";        // 4
inline constexpr const char* kFileAccessDenied = "File access denied";         // 5
inline constexpr const char* kInvalidNumericInput = "Invalid numeric input";   // 106
inline constexpr const char* kIoError = "I/O error %d";                        // any other code

// The start reminder.
inline constexpr const char* kStartReminder = "Du måste starta programmet först. Tryck på START !";

// The message with its first "%s" or "%d" replaced by arg; a message without
// either comes back as it is.
inline std::string Filled(const char* message, std::string_view arg)
{
    std::string text = message;
    const std::size_t at = std::min(text.find("%s"), text.find("%d"));
    if (at != std::string::npos)
        text.replace(at, 2, arg);
    return text;
}
