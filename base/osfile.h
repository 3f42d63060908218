// base/osfile.h — every call the program makes into the operating system for
// files: opening a file to read, what a name or an open file is (a regular
// file, a folder, something else) and its size, reading, mapping a file's
// bytes, and what a system error number means. The other folders reach the
// system only through here (and base/osmemory.h), so a port to another system
// changes base/ alone. No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace os {

// What a system error number (errno) means to the program. Errors are told
// by their meaning, never by their number, which differs between systems.
enum class Failure {
    kNoSuchFile,     // the name is not there (ENOENT)
    kNotAFolder,     // a part of the name before the last is no folder (ENOTDIR)
    kNoHandleLeft,   // the program or the system has no file handle left (EMFILE, ENFILE)
    kAccessDenied,   // the system refuses the access (EACCES, EPERM)
    kNameTooLong,    // the name is longer than the system takes (ENAMETOOLONG)
    kOther,          // anything else: a failed device, a folder read as a file, ...
};
Failure FailureOf(int err);

// Whether `path` names a folder, after links; false when it is anything else
// or cannot be looked at.
bool IsFolder(const std::string& path);
// Whether `path` names something that is there and is no folder, after links.
bool IsThereAndNoFolder(const std::string& path);

enum class FileKind { kRegular, kFolder, kOther };   // kOther: a pipe, a device, a socket

// What an open file is. error is the system's error number when the system
// could not tell (kind and size then mean nothing), 0 otherwise.
struct FileStatus {
    int error = 0;
    FileKind kind = FileKind::kOther;
    std::uint64_t size = 0;   // in bytes, for a regular file
};

// The outcome of one read: the bytes read, 0 at the end of the file or on a
// failure, and the system's error number of a failure (0 when none).
struct ReadResult {
    std::size_t bytes = 0;
    int error = 0;
};

// A file opened for reading; it is closed when the object goes.
class InputFile {
public:
    // Opens `path` (UTF-8) for reading. Opening never waits for a pipe's
    // writer, never makes a terminal the program's own, and the file stays
    // closed to programs started later; none of this changes how a regular
    // file is read. What was opened is checked (Status) before it is read.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return handle_ >= 0; }
    // The system's error number of the failed open; 0 when the file is open.
    int OpenError() const { return openError_; }

    // What the open file is: looked up on the file itself, not on its name,
    // so nothing can be swapped in between.
    FileStatus Status() const;

    // Reads up to into.size() bytes at the read position and moves past them.
    // One call to the system; one that a signal interrupts is made again.
    ReadResult Read(std::span<std::uint8_t> into);

    // Reads up to into.size() bytes at `offset`, leaving the read position
    // where it is; likewise one call, made again when a signal interrupts it.
    ReadResult ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const;

private:
    friend class MappedFile;
    void Close();

    int handle_ = -1;
    int openError_ = 0;
};

// The bytes of an open regular file mapped into memory, read-only; they are
// unmapped when the object goes. An empty file maps as no bytes and no error.
// The bytes stay valid after the InputFile is closed.
class MappedFile {
public:
    explicit MappedFile(const InputFile& file);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }
    // The system's error number of a failed mapping (no bytes then); 0 otherwise.
    int Error() const { return error_; }

private:
    void Unmap();

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    int error_ = 0;
};

}   // namespace os
