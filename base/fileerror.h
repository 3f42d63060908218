// base/fileerror.h — the one error type of the program: a file that cannot be
// used. It carries the text shown in the error box (UTF-8), before the full-stop
// rule is applied. Handlers let it fly; the window's guard shows it.
#pragma once

#include <stdexcept>
#include <string>

class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message) : std::runtime_error(message) { }
};
