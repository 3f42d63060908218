#include "bloodsugar/ffetchc.h"

#include <string_view>

#include "base/fileerror.h"
#include "base/messages.h"
#include "base/osfile.h"
#include "colour/numbertext.h"

std::string IoErrorMessage(int code)
{
    if (code < 0)
        return Filled(kIoError,
                      std::to_string(-static_cast<long long>(code)));   // a system error without a code of the reader's
    switch (code) {
    case kCodeFileNotFound: return kFileNotFound;
    case kCodeInvalidFilename: return kInvalidFilename;
    case kCodeTooManyOpenFiles: return kTooManyOpenFiles;
    case kCodeFileAccessDenied: return kFileAccessDenied;
    case kCodeInvalidNumericInput: return kInvalidNumericInput;
    default: break;
    }
    return Filled(kIoError, std::to_string(code));
}

namespace {

constexpr int kEndMark = 26;   // Ctrl-Z: nothing behind it is read
constexpr std::size_t kMaxNumberLength = 32;

// The reading steps over a byte stream, with the pending error code that they
// set and go on from.
class TableReader {
public:
    explicit TableReader(TableBytes& in) : in_(in) { }

    int Pending() const { return pending_; }

    // One number. Separators (codes 0..32 except 26) before it are skipped; at
    // the end of the data or a 26 the number is 0 and nothing is set. The
    // number is the run of bytes above 32 that follows, at most 32 of them:
    // the rest of a longer run is left for the next number.
    std::int32_t ReadNumber()
    {
        int b = Peek();
        while (b >= 0 && b <= 32 && b != kEndMark) {
            in_.Advance();
            b = Peek();
        }
        if (b < 0 || b == kEndMark)
            return 0;
        char text[kMaxNumberLength];
        std::size_t n = 0;
        while (n < kMaxNumberLength && (b = Peek()) > 32) {
            text[n++] = static_cast<char>(b);
            in_.Advance();
        }
        const std::optional<std::int32_t> value = ParseInteger(std::string_view(text, n));
        if (!value) {
            pending_ = kCodeInvalidNumericInput;
            return 0;
        }
        return *value;
    }

    // Skips up to and including the next carriage return, and one line feed
    // right behind it. A line feed alone does not end the line.
    void SkipLine()
    {
        for (int b = Peek(); b >= 0 && b != kEndMark; b = Peek()) {
            in_.Advance();
            if (b == '\r') {
                if (Peek() == '\n')
                    in_.Advance();
                return;
            }
        }
    }

private:
    // A failed read counts as the end of the data and leaves its code pending.
    int Peek()
    {
        const int b = in_.Peek();
        if (b < 0) {
            if (const int err = in_.TakeReadError())
                pending_ = SystemErrorCode(err);
        }
        return b;
    }

    TableBytes& in_;
    int pending_ = 0;
};

// The bytes of an open file, read one buffer at a time.
class BufferedFile final : public TableBytes {
public:
    explicit BufferedFile(os::InputFile& file) : file_(file) { }

    int Peek() override
    {
        if (pos_ < len_)
            return buf_[pos_];
        if (done_)
            return -1;
        const os::ReadResult r = file_.Read(buf_);
        if (r.bytes == 0) {
            error_ = r.error;
            done_ = true;
            return -1;
        }
        pos_ = 0;
        len_ = r.bytes;
        return buf_[0];
    }

    void Advance() override { ++pos_; }

    int TakeReadError() override
    {
        const int err = error_;
        error_ = 0;
        return err;
    }

private:
    os::InputFile& file_;
    std::uint8_t buf_[16384];
    std::size_t pos_ = 0, len_ = 0;
    bool done_ = false;
    int error_ = 0;
};

// Whether the folder that would hold `path` exists.
bool ParentFolderExists(const std::string& path)
{
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/')
        p.remove_suffix(1);
    const std::size_t slash = p.rfind('/');
    std::string parent;
    if (slash == std::string_view::npos)
        parent = ".";
    else if (slash == 0)
        parent = "/";
    else
        parent = std::string(p.substr(0, slash));
    return os::IsFolder(parent);
}

}   // namespace

int ReadSampleTable(TableBytes& in, SampleTable& table)
{
    TableReader reader(in);
    for (SampleRow& row : table) {
        // Each number is stored as soon as it is read, so a failing row keeps
        // the numbers read for it.
        row.Sugar10 = reader.ReadNumber();
        row.Blue = reader.ReadNumber();
        row.Green = reader.ReadNumber();
        row.Red = reader.ReadNumber();
        if (reader.Pending() != 0)
            return reader.Pending();
        reader.SkipLine();
        if (reader.Pending() != 0)
            return reader.Pending();
    }
    return 0;
}

int ReadSampleTable(std::span<const std::uint8_t> bytes, SampleTable& table)
{
    SpanBytes in(bytes);
    return ReadSampleTable(in, table);
}

int SystemErrorCode(int err)
{
    switch (os::FailureOf(err)) {
    case os::Failure::kNoSuchFile: return kCodeFileNotFound;
    case os::Failure::kNotAFolder: return kCodeInvalidFilename;
    case os::Failure::kNoHandleLeft: return kCodeTooManyOpenFiles;
    case os::Failure::kAccessDenied: return kCodeFileAccessDenied;
    case os::Failure::kNameTooLong:
    case os::Failure::kOther: break;
    }
    // Negated, so that the system's number can never be taken for one of the
    // reader's codes (EIO is 5 here, the same number as "access denied").
    return -err;
}

int OpenErrorCode(int err, const std::string& path)
{
    switch (os::FailureOf(err)) {
    case os::Failure::kNoSuchFile:
    case os::Failure::kNameTooLong:   // a name too long for this system cannot be there either
        return ParentFolderExists(path) ? kCodeFileNotFound : kCodeInvalidFilename;
    default: return SystemErrorCode(err);
    }
}

void fetchc(const std::string& fileName, SampleTable& table)
{
    os::InputFile file(fileName);
    if (!file.IsOpen())
        throw FileError(IoErrorMessage(OpenErrorCode(file.OpenError(), fileName)));

    // Only a plain file is read. A folder is refused as access denied, and so
    // are devices and pipes, which could feed the reader without end.
    const os::FileStatus status = file.Status();
    if (status.error != 0)
        throw FileError(IoErrorMessage(SystemErrorCode(status.error)));
    if (status.kind != os::FileKind::kRegular)
        throw FileError(IoErrorMessage(kCodeFileAccessDenied));

    BufferedFile in(file);
    const int code = ReadSampleTable(in, table);
    if (code != 0)
        throw FileError(IoErrorMessage(code));
}
