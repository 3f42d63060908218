// base/osfile.cpp — the POSIX side of base/osfile.h.
#include "base/osfile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

// Meant for a number taken after a failed call: 0 is not told apart and comes back as kOther too.
Failure FailureOf(int err)
{
    switch (err) {
    case ENOENT: return Failure::kNoSuchFile;
    case ENOTDIR: return Failure::kNotAFolder;
    case EMFILE:
    case ENFILE: return Failure::kNoHandleLeft;
    case EACCES:
    case EPERM: return Failure::kAccessDenied;
    case ENAMETOOLONG: return Failure::kNameTooLong;
    default: return Failure::kOther;
    }
}

bool IsFolder(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Not the opposite of IsFolder: for a missing name, or one that stat cannot look at, both return
// false.
bool IsThereAndNoFolder(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// O_NONBLOCK keeps the open of a pipe from waiting for a writer, O_NOCTTY
// keeps a terminal from becoming the program's own, and O_CLOEXEC keeps the
// descriptor from programs started later.
InputFile::InputFile(const std::string& path)
    : handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK))
{
    // errno is saved at once, before a later system call can overwrite it.
    if (handle_ < 0)
        openError_ = errno;
}

InputFile::~InputFile()
{
    Close();
}

// The source is left with -1, so its destructor closes nothing and the descriptor has one owner.
InputFile::InputFile(InputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), openError_(std::exchange(other.openError_, 0))
{ }

InputFile& InputFile::operator=(InputFile&& other) noexcept
{
    // Without this test, assigning an object to itself would close its own file and leave it with
    // -1.
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
        openError_ = std::exchange(other.openError_, 0);
    }
    return *this;
}

void InputFile::Close()
{
    // 0 is a valid descriptor, so only negative values mean closed. Setting -1 afterwards keeps a
    // second Close from hitting a number the system has since given to another file.
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
}

FileStatus InputFile::Status() const
{
    struct stat st { };
    // On an object whose open failed, handle_ is -1 and fstat fails, so the caller gets an error
    // and not a made-up kind.
    if (::fstat(handle_, &st) != 0)
        return {errno, FileKind::kOther, 0};
    if (S_ISREG(st.st_mode))
        return {0, FileKind::kRegular, std::uint64_t(st.st_size)};
    return {0, S_ISDIR(st.st_mode) ? FileKind::kFolder : FileKind::kOther, 0};
}

// Fewer bytes than asked for is not yet the end of the file; a caller that needs them all calls
// again until it gets 0.
ReadResult InputFile::Read(std::span<std::uint8_t> into)
{
    ssize_t n;
    do
        n = ::read(handle_, into.data(), into.size());
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return {0, errno};
    return {std::size_t(n), 0};
}

ReadResult InputFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    ssize_t n;
    do
        n = ::pread(handle_, into.data(), into.size(), off_t(offset));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return {0, errno};
    return {std::size_t(n), 0};
}

MappedFile::MappedFile(const InputFile& file)
{
    const FileStatus status = file.Status();
    if (status.error != 0) {
        error_ = status.error;
        return;
    }
    if (status.kind != FileKind::kRegular) {
        error_ = ENODEV;   // what the system says of a file that cannot be mapped
        return;
    }
    if (status.size == 0)
        return;   // the system maps no empty range; an empty file is no bytes
    // The length is fixed here: bytes appended to the file later do not show up in Bytes().
    void* map = ::mmap(nullptr, std::size_t(status.size), PROT_READ, MAP_PRIVATE, file.handle_, 0);
    if (map == MAP_FAILED) {
        error_ = errno;
        return;
    }
    data_ = static_cast<const std::uint8_t*>(map);
    size_ = std::size_t(status.size);
}

MappedFile::~MappedFile()
{
    Unmap();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      error_(std::exchange(other.error_, 0))
{ }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        Unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        error_ = std::exchange(other.error_, 0);
    }
    return *this;
}

// munmap needs the length that was mapped, so data_ and size_ are moved and cleared together; a
// null data_ means there is nothing to unmap.
void MappedFile::Unmap()
{
    if (data_ != nullptr)
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

}   // namespace os
