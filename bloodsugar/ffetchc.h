// bloodsugar/ffetchc.h — the sample table: 20 rows of sugar level and colour,
// read from a plain text file of whitespace-separated integers.
//
// The reader works on a stream of bytes and stops as soon as the 20 rows are
// filled, so only the part of a file that the rows need is ever read, and never
// more than one buffer of it is held in memory. No Qt here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct SampleRow {
    std::int32_t Sugar10 = 0, Blue = 0, Green = 0, Red = 0;
    friend bool operator==(const SampleRow&, const SampleRow&) = default;
};

// The sample table: kSampleRows rows, row 1 at index 0.
inline constexpr int kSampleRows = 20;
using SampleTable = std::array<SampleRow, kSampleRows>;

// Error codes of the table reader besides the system's own.
inline constexpr int kCodeFileNotFound = 2;
inline constexpr int kCodeInvalidFilename = 3;
inline constexpr int kCodeTooManyOpenFiles = 4;
inline constexpr int kCodeFileAccessDenied = 5;
inline constexpr int kCodeInvalidNumericInput = 106;

// A pending error code is one of the reader's codes above, or a system error
// that has none of them by its meaning, stored as the system's number negated.

// The message of a pending error code: the five known texts; "I/O error N" for
// any other code, with the system's own number N for a negated one.
std::string IoErrorMessage(int code);

// The pending code of a system error number, by what it means: a missing file
// 2, a missing folder in the name 3, no handle left 4, access refused 5; any
// other error (EIO, EISDIR, ...) -err.
int SystemErrorCode(int err);

// A forward-only stream of bytes for the table reader.
class TableBytes {
public:
    virtual ~TableBytes() = default;
    // The byte at the read position (0..255) without moving past it, or -1 at
    // the end of the data. A failed read also gives -1 and leaves its code
    // for TakeReadError.
    virtual int Peek() = 0;
    // Moves past the byte that Peek has just given. Only called after Peek
    // gave a byte.
    virtual void Advance() = 0;
    // The system's code of a failed read since the last call, 0 if none.
    virtual int TakeReadError() { return 0; }
};

// The bytes of a span; it never fails.
class SpanBytes final : public TableBytes {
public:
    explicit SpanBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) { }
    int Peek() override { return pos_ < bytes_.size() ? bytes_[pos_] : -1; }
    void Advance() override { ++pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Reads up to 20 rows of four numbers from `in` into `table`, row by row, and
// returns the first error code that the reading met (0 when none):
// kCodeInvalidNumericInput for a number that is no valid integer, or the
// SystemErrorCode of a failed read. The error is checked after each row's four
// numbers and again after the rest of its line is skipped; at the first error
// the reading stops. Rows before the failing one hold their new values, the
// failing row holds what was read for it (0 for an invalid number), and the
// rows behind it are left as they were. A file that ends early is no error:
// every number behind its end reads as 0.
int ReadSampleTable(TableBytes& in, SampleTable& table);
int ReadSampleTable(std::span<const std::uint8_t> bytes, SampleTable& table);

// The pending code of a failed open of `path`: as SystemErrorCode, except that
// a missing file whose folder is missing too gives 3, and so does a name too
// long for the system when its folder is missing (2 otherwise).
int OpenErrorCode(int err, const std::string& path);

// Reads the file `fileName` (UTF-8; a relative name is looked up in the current
// folder) into `table`. Throws FileError with the message of the error code
// when the file cannot be opened (the table is then unchanged) or when reading
// it fails (the table then holds what ReadSampleTable leaves in it). The file
// is closed again before it returns.
void fetchc(const std::string& fileName, SampleTable& table);
