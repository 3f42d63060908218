// The parts of the table reader module Ffetchc that need no file:
// ReadSampleTable over bytes in memory (layouts, number forms, errors, and
// what each row holds after one), the error codes and their messages.
// fetchc_test.cpp tests the routine fetchc itself over real files; the two
// names follow the module (ffetchc.*) and the routine (fetchc).
#include "bloodsugar/ffetchc.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "base/fileerror.h"
#include "base/messages.h"
#include "bloodsugar/sampletable_testdata.h"

namespace {

using Table = SampleTable;

// Passes the text on as raw bytes with its length, so a NUL inside a std::string reaches the
// reader as data, and bytes from 128 up arrive as 128..255, never as a negative value that would
// look like the end.
int Read(std::string_view bytes, Table& table)
{
    return ReadSampleTable(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), table);
}

}   // namespace

// Where the lines end decides how many rows get filled. Without a carriage return, SkipLine runs
// from row 1's fourth number to the end of the data, so rows 2 to 20 read as 0.
TEST(ReadSampleTable, WholeFileLayouts)
{
    const SampleRow zero{};
    const std::string crlf = DocumentedFile("\r\n");
    std::string spaced = DocumentedFile(" ");   // all 80 numbers on one line
    std::string ctrlZ = crlf;
    // The reader never moves past byte 26: each later ReadNumber meets it again and returns 0,
    // which leaves rows 6 to 20 zero although their text is still there.
    ctrlZ.insert(ctrlZ.find("060 "), "\x1A");   // before row 6
    const struct {
        const char* what;
        std::string bytes;
        int goodRows;   // rows 1..goodRows are the documented ones, the rest are 0
    } cases[] = {
        {"CR LF line ends", crlf, 20},
        {"CR alone", DocumentedFile("\r"), 20},
        {"LF alone: one long line", DocumentedFile("\n"), 1},
        {"all on one line", spaced, 1},
        {"19 lines", DocumentedFile("\r\n", 19), 19},
        {"empty file", "", 0},
        {"byte 26 before row 6", ctrlZ, 5},
        {"no line end after row 20", crlf.substr(0, crlf.size() - 2), 20},
    };
    for (const auto& c : cases) {
        // Starting from Previous() instead of an empty table checks that rows behind the end of
        // the data are overwritten with 0, not just left alone.
        Table t = Previous();
        EXPECT_EQ(Read(c.bytes, t), 0) << c.what;
        for (int k = 1; k <= 20; ++k)
            EXPECT_EQ(t[static_cast<std::size_t>(k - 1)], k <= c.goodRows ? Documented(k) : zero)
                << c.what << ", row " << k;
    }
}

// ReadNumber treats line ends as ordinary separators; only SkipLine, run after the fourth number,
// works by lines. So in "1 2 3\r\n4 lost 99\r\n" the 4 completes row 1 and " lost 99" is dropped
// with the rest of that line.
TEST(ReadSampleTable, NumbersAnywhereAndTheRestOfTheLineSkipped)
{
    const struct {
        const char* what;
        // A std::string because one case holds a NUL. That case gives its length, 16, since
        // building it from the bare literal would stop at the NUL.
        std::string bytes;
        SampleRow row1, row2;
    } cases[] = {
        {"tabs, runs of spaces, blank lines",
         "\t 65 \t186  174\t190\r\n\r\n \r\n  70 1 2 3\r\n",
         {65, 186, 174, 190},
         {70, 1, 2, 3}},
        {"comment behind the fourth number", "65 1 2 3 sugar 6,5 ok\r\n70 4 5 6 x\r\n", {65, 1, 2, 3}, {70, 4, 5, 6}},
        {"three numbers take the fourth from the next line",
         "1 2 3\r\n4 lost 99\r\n5 6 7 8\r\n",
         {1, 2, 3, 4},
         {5, 6, 7, 8}},
        {"a lone LF separates but does not end the line",
         "1 2 3 4\n9 9 9 9\r\n5 6 7 8\r\n",
         {1, 2, 3, 4},
         {5, 6, 7, 8}},
        {"only one LF behind the CR is skipped", "1 2 3 4\r\n\n\n5 6 7 8", {1, 2, 3, 4}, {5, 6, 7, 8}},
        {"a second CR is a separator", "1 2 3 4\r\r5 6 7 8", {1, 2, 3, 4}, {5, 6, 7, 8}},
        {"control bytes and NUL separate",
         std::string("1\x01"
                     "2\0"
                     "3\x1F"
                     "4\r\n5 6 7 8",
                     16),
         {1, 2, 3, 4},
         {5, 6, 7, 8}},
        {"numbers missing at the end read 0", "1 2", {1, 2, 0, 0}, {0, 0, 0, 0}},
        {"byte 26 ends the skip", "1 2 3 4 x\x1A\r\n5 6 7 8\r\n", {1, 2, 3, 4}, {0, 0, 0, 0}},
        {"byte 26 right behind a number",
         "1 2 3 4\r\n5\x1A"
         "6 7 8\r\n",
         {1, 2, 3, 4},
         {5, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Table t = Previous();
        EXPECT_EQ(Read(c.bytes, t), 0) << c.what;
        EXPECT_EQ(t[0], c.row1) << c.what;
        EXPECT_EQ(t[1], c.row2) << c.what;
        // No case holds more than two rows of numbers, so row 3 must come out as zeros, with no
        // error.
        EXPECT_EQ(t[2], SampleRow{}) << c.what;
    }
}

// A leading $ marks hexadecimal, which covers all 32 bits: $80000000 is INT32_MIN and $FFFFFFFF is
// -1. Decimal stops at 2147483647 either side of zero, so -2147483648 is refused although the type
// could hold it. A sign before $ is refused too.
TEST(ReadSampleTable, NumberForms)
{
    // Exactly as long as the longest run ReadNumber takes at once, so it is still one number.
    const std::string zeros32(32, '0');
    const struct {
        std::string text;
        std::int32_t want;   // ignored when invalid
        bool valid;
    } cases[] = {
        {"065", 65, true},
        {"65", 65, true},
        {"+65", 65, true},
        {"$41", 65, true},
        {"-5", -5, true},
        {"-0", 0, true},
        {"2147483647", INT32_MAX, true},
        {"-2147483647", -INT32_MAX, true},
        {"$80000000", INT32_MIN, true},
        {"$FFFFFFFF", -1, true},
        {"$ff", 255, true},
        {"$000000041", 65, true},
        {zeros32, 0, true},
        {"6,5", 0, false},
        {"6.5", 0, false},
        {"1e2", 0, false},
        {"2147483648", 0, false},
        {"-2147483648", 0, false},
        {"$100000000", 0, false},
        {"\xEF\xBB\xBF"
         "065",
         0, false},
        {"+", 0, false},
        {"$", 0, false},
        {"-$5", 0, false},
        {"0x41", 0, false},
        {"65\xC3\xA5", 0, false},
    };
    for (const auto& c : cases) {
        Table t = Previous();
        // The tested text is row 1's first number. The numbers behind it show that reading goes on
        // at the right byte, whether or not the text was valid.
        const std::string file = c.text + " 1 2 3\r\n4 5 6 7\r\n";
        const int code = Read(file, t);
        if (c.valid) {
            EXPECT_EQ(code, 0) << c.text;
            EXPECT_EQ(t[0], (SampleRow{c.want, 1, 2, 3})) << c.text;
            EXPECT_EQ(t[1], (SampleRow{4, 5, 6, 7})) << c.text;
        } else {
            // The pending code is looked at only after all four numbers of a row, so 1 2 3 are
            // still stored; the return then comes before row 2 is touched.
            EXPECT_EQ(code, kCodeInvalidNumericInput) << c.text;
            // The row that fails keeps the numbers read behind the bad one; the rest stays.
            EXPECT_EQ(t[0], (SampleRow{0, 1, 2, 3})) << c.text;
            EXPECT_EQ(t[1], Previous()[1]) << c.text;
        }
    }
}

TEST(ReadSampleTable, LongRunIsCutAfter32Bytes)
{
    Table t = Previous();
    // 32 zeros and "0065": the first 32 bytes are one number, the last four the next.
    EXPECT_EQ(Read(std::string(32, '0') + "0065 7 8\r\n", t), 0);
    EXPECT_EQ(t[0], (SampleRow{0, 65, 7, 8}));

    // A cut that leaves an invalid tail fails the row.
    t = Previous();
    EXPECT_EQ(Read(std::string(32, '1') + "x 7 8\r\n", t), kCodeInvalidNumericInput);
}

TEST(ReadSampleTable, InvalidSecondFieldOfRow5)
{
    std::string file = DocumentedFile("\r\n");
    // Row 5 begins with "050 ", four bytes, so its three-digit second number starts at row5 + 4.
    const std::size_t row5 = file.find("050 ");
    file.replace(row5 + 4, 3, "2,5");
    Table t = Previous();
    EXPECT_EQ(Read(file, t), kCodeInvalidNumericInput);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(t[static_cast<std::size_t>(k - 1)], Documented(k)) << k;
    EXPECT_EQ(t[4], (SampleRow{50, 0, Documented(5).Green, Documented(5).Red}));
    // Reading stops at row 5, so the later rows keep their earlier values and are not zeroed.
    for (int k = 6; k <= 20; ++k)
        EXPECT_EQ(t[static_cast<std::size_t>(k - 1)], Previous()[static_cast<std::size_t>(k - 1)]) << k;
}

// The three mark bytes are all above 32, so they are no separators but join the first number's run
// and make it invalid. The row's other three numbers are read as usual.
TEST(ReadSampleTable, ByteOrderMarkFailsRow1)
{
    Table t = Previous();
    EXPECT_EQ(Read("\xEF\xBB\xBF" + DocumentedFile("\r\n"), t), kCodeInvalidNumericInput);
    EXPECT_EQ(t[0], (SampleRow{0, Documented(1).Blue, Documented(1).Green, Documented(1).Red}));
    for (int k = 2; k <= 20; ++k)
        EXPECT_EQ(t[static_cast<std::size_t>(k - 1)], Previous()[static_cast<std::size_t>(k - 1)]) << k;
}

// SkipLine only looks for the line end and never parses what it passes, so such text sets no
// pending code.
TEST(ReadSampleTable, InvalidTextBehindTheFourthNumberIsIgnored)
{
    Table t{};
    EXPECT_EQ(Read("1 2 3 4 6,5 $ -\r\n5 6 7 8\r\n", t), 0);
    EXPECT_EQ(t[1], (SampleRow{5, 6, 7, 8}));
}

namespace {

// Gives its bytes, then fails with `err` instead of giving byte number `failAt`.
class FailingBytes final : public TableBytes {
public:
    FailingBytes(std::string bytes, std::size_t failAt, int err) : bytes_(std::move(bytes)), failAt_(failAt), err_(err)
    { }
    int Peek() override
    {
        // The position stays at failAt_, so every further Peek fails again. A failAt_ beyond the
        // last byte is never reached, and the data then just ends without an error.
        if (pos_ == failAt_) {
            error_ = err_;
            return -1;
        }
        // Without the cast, a byte above 127 could turn negative where char is signed and be taken
        // for the end.
        return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1;
    }
    void Advance() override { ++pos_; }
    // Hands the code over once and clears it, as TableBytes asks: 0 if no read has failed since
    // the last call.
    int TakeReadError() override { return std::exchange(error_, 0); }

private:
    std::string bytes_;
    std::size_t pos_ = 0, failAt_;
    int err_, error_ = 0;
};

}   // namespace

// The failure point decides which row suffers. At the 7, row 2 keeps 5 and 6 and gets 0 for the
// rest; in the comment, row 1 is already complete and row 2 is never begun; at byte 0, row 1 is
// overwritten with zeros.
TEST(ReadSampleTable, FailedReadIsTheEndAndItsCodeIsReported)
{
    const std::string file = "1 2 3 4 note\r\n5 6 7 8\r\n9 9 9 9\r\n";
    const struct {
        const char* what;
        std::size_t failAt;
        SampleRow row1, row2;
    } cases[] = {
        {"inside row 2's numbers", file.find('7'), {1, 2, 3, 4}, {5, 6, 0, 0}},
        {"while skipping row 1's comment", file.find("note") + 2, {1, 2, 3, 4}, Previous()[1]},
        {"before anything", 0, {0, 0, 0, 0}, Previous()[1]},
    };
    for (const auto& c : cases) {
        Table t = Previous();
        FailingBytes in(file, c.failAt, EIO);
        // EIO shares its number with "access denied" but means another thing.
        EXPECT_EQ(IoErrorMessage(ReadSampleTable(in, t)), "I/O error 5") << c.what;
        EXPECT_EQ(t[0], c.row1) << c.what;
        EXPECT_EQ(t[1], c.row2) << c.what;
        EXPECT_EQ(t[2], Previous()[2]) << c.what;
    }
}

TEST(IoErrorMessage, KnownCodesAndTheRest)
{
    EXPECT_EQ(IoErrorMessage(2), kFileNotFound);
    EXPECT_EQ(IoErrorMessage(3), kInvalidFilename);
    EXPECT_EQ(IoErrorMessage(4), kTooManyOpenFiles);
    EXPECT_EQ(IoErrorMessage(5), kFileAccessDenied);
    EXPECT_EQ(IoErrorMessage(106), kInvalidNumericInput);
    EXPECT_EQ(IoErrorMessage(32), "I/O error 32");
    EXPECT_EQ(IoErrorMessage(1), "I/O error 1");
    // Negative codes are handled before the known ones are compared, so -5 is the system's error
    // 5, while 5 is "access denied".
    EXPECT_EQ(IoErrorMessage(-5), "I/O error 5");
    EXPECT_EQ(IoErrorMessage(-106), "I/O error 106");
}

// The system's errors are told by what they mean, never by their number, which
// on this system often is the number of another of the reader's codes.
TEST(SystemErrorCode, ByMeaningOtherwiseTheSystemsOwnNumber)
{
    static const struct {
        int err;
        std::string message;
    } cases[] = {
        {ENOENT, kFileNotFound},
        {ENOTDIR, kInvalidFilename},
        {EMFILE, kTooManyOpenFiles},
        {ENFILE, kTooManyOpenFiles},
        {EACCES, kFileAccessDenied},
        {EPERM, kFileAccessDenied},
        {EIO, "I/O error " + std::to_string(EIO)},
        {EINTR, "I/O error " + std::to_string(EINTR)},
        {ESRCH, "I/O error " + std::to_string(ESRCH)},
        {EISDIR, "I/O error " + std::to_string(EISDIR)},
        {ELOOP, "I/O error " + std::to_string(ELOOP)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IoErrorMessage(SystemErrorCode(c.err)), c.message) << "errno " << c.err;
        // "x" has no slash, so its folder is the current one, which exists; ENOENT therefore gives
        // 2 here as well. ENAMETOOLONG is not in the list because the two functions treat it
        // differently.
        EXPECT_EQ(IoErrorMessage(OpenErrorCode(c.err, "x")), c.message) << "errno " << c.err;
    }
}

TEST(OpenErrorCode, AMissingFolderIsAnInvalidName)
{
    // A bare name is looked for in ".", so only the file counts as missing.
    EXPECT_EQ(OpenErrorCode(ENOENT, "no-such-file.tab"), kCodeFileNotFound);
    EXPECT_EQ(OpenErrorCode(ENOENT, "/no-such-folder-kk/burk.tab"), kCodeInvalidFilename);
    // Only the folder is looked up, so the path itself need not be too long.
    EXPECT_EQ(OpenErrorCode(ENAMETOOLONG, "/no-such-folder-kk/burk.tab"), kCodeInvalidFilename);
    // ENOTDIR already says that the folder part is wrong, so the path is not examined.
    EXPECT_EQ(OpenErrorCode(ENOTDIR, "file/burk.tab"), kCodeInvalidFilename);
}
