#include "loader/pictureloader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "base/fileerror.h"
#include "base/messages.h"
#include "metafile/metafile.h"
#include "picture/bmpdecoder.h"
#include "picture/icodecoder.h"

namespace {

constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;

enum class Kind { kUnknown, kBitmap, kIcon, kMetafile };

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char ca = (a[i] >= 'A' && a[i] <= 'Z') ? char(a[i] - 'A' + 'a') : a[i];
        if (ca != b[i])
            return false;
    }
    return true;
}

Kind KindOf(std::string_view extension)
{
    if (SameIgnoringCase(extension, "bmp"))
        return Kind::kBitmap;
    if (SameIgnoringCase(extension, "ico"))
        return Kind::kIcon;
    if (SameIgnoringCase(extension, "emf") || SameIgnoringCase(extension, "wmf"))
        return Kind::kMetafile;
    return Kind::kUnknown;
}

// The message with its "%s" replaced by arg.
std::string Filled(const char* message, std::string_view arg)
{
    std::string text = message;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, arg);
    return text;
}

const char* NotValidMessage(Kind kind)
{
    switch (kind) {
    case Kind::kBitmap: return kBitmapNotValid;
    case Kind::kIcon: return kIconNotValid;
    default: return kMetafileNotValid;
    }
}

// Closes the descriptor on every way out of ReadWholeFile.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& fileName, Kind kind)
{
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer, and
    // O_NOCTTY keeps a terminal from becoming the program's own; neither
    // changes how a regular file is read.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw FileError(Filled(kCannotOpenFile, fileName));
    const FdCloser closer{fd};
    // The checks look at what was opened, not at the name, so nothing can be
    // swapped in between. A folder cannot be opened as a picture; a pipe, a
    // device or a socket holds no picture of its kind and is never read, as it
    // could keep the reader waiting or feed it without end.
    struct stat st { };
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
        throw FileError(Filled(kCannotOpenFile, fileName));
    if (!S_ISREG(st.st_mode))
        throw FileError(NotValidMessage(kind));
    if (std::uint64_t(st.st_size) > kMaxFileSize)
        throw FileError(NotValidMessage(kind));
    std::vector<std::uint8_t> bytes(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError(Filled(kCannotOpenFile, fileName));
        if (n == 0)
            break;   // the file shrank while being read: decode what is there
        got += std::size_t(n);
    }
    bytes.resize(got);
    return bytes;
}

}   // namespace

std::string PictureExtension(std::string_view fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    const std::string_view after = fileName.substr(dot + 1);
    if (after.find_first_of("/\\:") != std::string_view::npos)
        return {};
    return std::string(after);
}

QImage DecodePicture(std::string_view extension, std::span<const std::uint8_t> bytes)
{
    switch (KindOf(extension)) {
    case Kind::kBitmap: return DecodeBmp(bytes);
    case Kind::kIcon: return DecodeIco(bytes);
    case Kind::kMetafile: return DecodeMetafile(bytes);
    case Kind::kUnknown: break;
    }
    throw FileError(Filled(kUnknownExtension, extension));
}

QImage LoadPicture(const std::string& fileName)
{
    const std::string extension = PictureExtension(fileName);
    const Kind kind = KindOf(extension);
    if (kind == Kind::kUnknown)
        throw FileError(Filled(kUnknownExtension, extension));   // the file is not opened
    const std::vector<std::uint8_t> bytes = ReadWholeFile(fileName, kind);
    return DecodePicture(extension, bytes);
}
