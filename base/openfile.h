// base/openfile.h — how the program opens a file that it reads: the picture
// and the sample table alike.
#pragma once

#include <fcntl.h>

#include <string>

// Opens `path` for reading; returns the descriptor, or -1 with errno set.
// O_NONBLOCK keeps the open of a pipe from waiting for a writer, O_NOCTTY
// keeps a terminal from becoming the program's own, and O_CLOEXEC keeps the
// descriptor from programs started later; none changes how a regular file is
// read. The caller checks what was opened (fstat) before it reads.
inline int OpenForReading(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}
