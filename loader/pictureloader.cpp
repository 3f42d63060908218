#include "loader/pictureloader.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/fileerror.h"
#include "base/messages.h"
#include "base/osfile.h"
#include "metafile/metafile.h"
#include "picture/bmpdecoder.h"
#include "picture/icodecoder.h"

namespace {

// A metafile is held in memory while it is shown; one larger than this is
// refused rather than read.
constexpr std::uint64_t kMaxMetafileSize = std::uint64_t{1} << 30;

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

const char* NotValidMessage(Kind kind)
{
    switch (kind) {
    case Kind::kBitmap: return kBitmapNotValid;
    case Kind::kIcon: return kIconNotValid;
    default: return kMetafileNotValid;
    }
}

// A regular file read where it lies. The file is closed with the source. A
// read that fails counts as the end of the data, so a picture whose
// file turns unreadable while it is shown shows black there; the failure is
// remembered for the loader, which reports it while opening.
class FileBytes final : public ByteSource {
public:
    FileBytes(os::InputFile file, std::uint64_t size) : file_(std::move(file)), size_(size) { }

    std::uint64_t Size() const override { return size_; }

    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const override
    {
        std::size_t got = 0;
        while (got < into.size() && offset + got < size_) {
            const std::size_t want = std::size_t(std::min<std::uint64_t>(into.size() - got, size_ - offset - got));
            const os::ReadResult r = file_.ReadAt(offset + got, into.subspan(got, want));
            if (r.error != 0)
                failed_ = true;
            if (r.bytes == 0)
                break;   // a failure, or the file shrank: what is missing is black
            got += r.bytes;
        }
        return got;
    }

    bool Failed() const { return failed_; }

private:
    os::InputFile file_;
    std::uint64_t size_;
    mutable bool failed_ = false;
};

// A bitmap or icon together with the file it reads its rows from.
class FileSource final : public PictureSource {
public:
    FileSource(std::unique_ptr<FileBytes> file, std::unique_ptr<PictureSource> picture)
        : file_(std::move(file)), picture_(std::move(picture))
    { }
    QSize Size() const override { return picture_->Size(); }
    QImage Render(const PictureView& view) const override { return picture_->Render(view); }

private:
    std::unique_ptr<FileBytes> file_;   // declared first, so it outlives the picture reading it
    std::unique_ptr<PictureSource> picture_;
};

// Opens the file for reading and checks what was opened; returns the open
// file and its size.
std::pair<os::InputFile, std::uint64_t> OpenRegularFile(const std::string& fileName, Kind kind)
{
    os::InputFile file(fileName);
    if (!file.IsOpen())
        throw FileError(Filled(kCannotOpenFile, fileName));
    // The checks look at what was opened, not at the name, so nothing can be
    // swapped in between. A folder cannot be opened as a picture; a pipe, a
    // device or a socket holds no picture of its kind and is never read, as it
    // could keep the reader waiting or feed it without end.
    const os::FileStatus status = file.Status();
    if (status.error != 0 || status.kind == os::FileKind::kFolder)
        throw FileError(Filled(kCannotOpenFile, fileName));
    if (status.kind != os::FileKind::kRegular)
        throw FileError(NotValidMessage(kind));
    return {std::move(file), status.size};
}

// A bitmap or an icon: the header now, the rows when shown.
std::unique_ptr<PictureSource> OpenInPlace(const std::string& fileName, Kind kind, os::InputFile opened,
                                           std::uint64_t size)
{
    auto file = std::make_unique<FileBytes>(std::move(opened), size);
    std::unique_ptr<PictureSource> picture;
    try {
        picture = kind == Kind::kBitmap ? OpenBmp(*file) : OpenIco(*file);
    } catch (const FileError&) {
        if (file->Failed())
            throw FileError(Filled(kCannotOpenFile, fileName));
        throw;
    }
    if (file->Failed())
        throw FileError(Filled(kCannotOpenFile, fileName));
    return std::make_unique<FileSource>(std::move(file), std::move(picture));
}

// A metafile's records are all played for any view, so its bytes are read once.
std::unique_ptr<PictureSource> OpenMetafileFile(const std::string& fileName, os::InputFile opened, std::uint64_t size)
{
    const FileBytes file(std::move(opened), size);
    if (size > kMaxMetafileSize)
        throw FileError(kMetafileNotValid);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    bytes.resize(file.ReadAt(0, bytes));   // a file that shrank is decoded as far as it goes
    if (file.Failed())
        throw FileError(Filled(kCannotOpenFile, fileName));
    return OpenMetafile(std::move(bytes));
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

std::unique_ptr<PictureSource> OpenPicture(const std::string& fileName)
{
    const std::string extension = PictureExtension(fileName);
    const Kind kind = KindOf(extension);
    if (kind == Kind::kUnknown)
        throw FileError(Filled(kUnknownExtension, extension));   // the file is not opened
    auto [file, size] = OpenRegularFile(fileName, kind);
    if (kind == Kind::kMetafile)
        return OpenMetafileFile(fileName, std::move(file), size);
    return OpenInPlace(fileName, kind, std::move(file), size);
}

QImage LoadPicture(const std::string& fileName)
{
    const std::unique_ptr<PictureSource> picture = OpenPicture(fileName);
    return picture->Render(PictureView::Whole(picture->Size()));
}
