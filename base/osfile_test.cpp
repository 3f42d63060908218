// The program's calls into the system for files and memory: what each kind of
// name opens as, reading where the position is and at an offset, a mapped
// file's bytes, what an error number means, that every opening and mapping is
// given back, and the huge-page blocks.
#include "base/osfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/osmemory.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test a fresh folder of its own, so names such as "folder" or "plain" cannot clash
// between tests or runs.
class OsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, which is why it gets the string's own writable
        // buffer and dir_ is set only afterwards.
        std::string tmpl = ::testing::TempDir() + "kk_osfile_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        // With an error_code, remove_all reports a failed clean-up there instead of throwing out
        // of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path p = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    fs::path dir_;
};

// The descriptors the test program holds open.
int OpenCount()
{
    // The descriptor that the directory iteration itself uses is counted as well. It is there in
    // each count, so compare two results and don't rely on one alone.
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// Built from the range and not from a C string, so zero bytes are kept and compared.
std::string Text(std::span<const std::uint8_t> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

}   // namespace

TEST_F(OsFileTest, WhatEachNameOpensAs)
{
    const std::string plain = Write("plain.bmp", "BM123");
    const std::string empty = Write("empty.bmp", "");
    fs::create_directory(dir_ / "folder");
    const std::string fifo = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Two rows differ only in what blocks the path: "no-folder" does not exist, which gives
    // kNoSuchFile, while plain exists but is a regular file, so a name below it gives kNotAFolder.
    // The {} entries are placeholders that the loop does not compare.
    const struct {
        std::string name;
        bool opens;
        os::Failure failure;   // of the open, when it fails
        os::FileKind kind;     // of what was opened
        std::uint64_t size;
    } cases[] = {
        {plain, true, {}, os::FileKind::kRegular, 5},
        {empty, true, {}, os::FileKind::kRegular, 0},
        {(dir_ / "folder").string(), true, {}, os::FileKind::kFolder, 0},
        {fifo, true, {}, os::FileKind::kOther, 0},   // opened without waiting for a writer
        {(dir_ / "missing.bmp").string(), false, os::Failure::kNoSuchFile, {}, 0},
        {(dir_ / "no-folder" / "x.bmp").string(), false, os::Failure::kNoSuchFile, {}, 0},
        {plain + "/x.bmp", false, os::Failure::kNotAFolder, {}, 0},
        {dir_.string() + "/" + std::string(5000, 'n'), false, os::Failure::kNameTooLong, {}, 0},
        {"", false, os::Failure::kNoSuchFile, {}, 0},
    };
    for (const auto& c : cases) {
        const os::InputFile file(c.name);
        ASSERT_EQ(file.IsOpen(), c.opens) << c.name;
        if (!c.opens) {
            EXPECT_EQ(os::FailureOf(file.OpenError()), c.failure) << c.name;
            // With no descriptor to ask about, Status must report an error too, and not pass off
            // its default kind as an answer.
            EXPECT_NE(file.Status().error, 0) << c.name;
            continue;
        }
        EXPECT_EQ(file.OpenError(), 0) << c.name;
        const os::FileStatus status = file.Status();
        EXPECT_EQ(status.error, 0) << c.name;
        EXPECT_EQ(status.kind, c.kind) << c.name;
        EXPECT_EQ(status.size, c.size) << c.name;
    }
}

TEST_F(OsFileTest, UnreadableFileIsAccessDenied)
{
    const std::string name = Write("locked.bmp", "BM");
    fs::permissions(name, fs::perms::none);
    // Opens the file afresh on each call, so the same check serves both this process and the
    // child, under whichever user is current.
    const auto refused = [&] {
        const os::InputFile file(name);
        return !file.IsOpen() && os::FailureOf(file.OpenError()) == os::Failure::kAccessDenied;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(refused());
        return;
    }
    // Root opens every file, so as root the open is made in a child that first
    // becomes the unprivileged user 65534: it exits 0 when refused, 1 when
    // not, 77 when it could not give root up.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // mkdtemp made the folder for its owner alone. The execute bits just added let user 65534 pass
    // through it, so a refusal comes from the file's own permissions and not from the folder's.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The group goes first: once setuid has given root up, the process may no longer change
        // its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            std::_Exit(77);
        // _Exit ends the child without exit handlers or flushing stream buffers copied from the
        // parent, so the child does not repeat the parent's output.
        std::_Exit(refused() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code below has a meaning only if the child exited by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "running as root, and the test cannot become user 65534, so no file is unreadable";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the open as user 65534 was not refused as access denied";
}

TEST_F(OsFileTest, ReadsOnFromThePositionAndAtAnOffset)
{
    // Ten bytes read in fours: the position goes 0, 4, 8, 10. The ReadAt(7) in between returns
    // "789" but leaves the position at 4, so the next Read gives "4567" and the one after it only
    // "89".
    os::InputFile file(Write("digits", "0123456789"));
    ASSERT_TRUE(file.IsOpen());
    std::uint8_t buf[4];
    os::ReadResult r = file.Read(buf);
    EXPECT_EQ(r.error, 0);
    ASSERT_EQ(r.bytes, 4u);
    EXPECT_EQ(Text({buf, r.bytes}), "0123");
    // A read at an offset leaves the position alone.
    r = file.ReadAt(7, buf);
    ASSERT_EQ(r.bytes, 3u);
    EXPECT_EQ(Text({buf, r.bytes}), "789");
    r = file.Read(buf);
    ASSERT_EQ(r.bytes, 4u);
    EXPECT_EQ(Text({buf, r.bytes}), "4567");
    r = file.Read(buf);
    ASSERT_EQ(r.bytes, 2u);
    EXPECT_EQ(Text({buf, r.bytes}), "89");
    // The end: no bytes and no error, at the position and past it.
    r = file.Read(buf);
    EXPECT_EQ(r.bytes, 0u);
    EXPECT_EQ(r.error, 0);
    r = file.ReadAt(10, buf);
    EXPECT_EQ(r.bytes, 0u);
    EXPECT_EQ(r.error, 0);
    r = file.ReadAt(1000, buf);
    EXPECT_EQ(r.bytes, 0u);
    EXPECT_EQ(r.error, 0);
}

TEST_F(OsFileTest, AFailedReadGivesNoBytesAndTheSystemsError)
{
    // A folder can be opened for reading; it is the read that fails, with EISDIR. This gives a
    // failing read on an open descriptor.
    fs::create_directory(dir_ / "folder");
    os::InputFile folder((dir_ / "folder").string());
    ASSERT_TRUE(folder.IsOpen());
    std::uint8_t buf[4];
    for (const os::ReadResult r : {folder.Read(buf), folder.ReadAt(0, buf)}) {
        EXPECT_EQ(r.bytes, 0u);
        EXPECT_EQ(r.error, EISDIR);
        EXPECT_EQ(os::FailureOf(r.error), os::Failure::kOther);
    }
}

TEST_F(OsFileTest, MappedBytes)
{
    // The length is given because the text holds a zero byte, where a plain C string would end.
    const std::string small("BM\r\n\x00\xff", 6);
    // Large enough to span several memory pages. The pattern repeats every 251 bytes, which does
    // not divide a page of 4096, so a misplaced page shows: byte 0 is 0, while byte 4096 is 28672
    // % 251 = 58.
    std::string big(70000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 % 251);
    fs::create_directory(dir_ / "folder");
    const struct {
        std::string name;
        std::string bytes;   // what the mapping shows
        bool fails;
    } cases[] = {
        {Write("small", small), small, false},
        {Write("big", big), big, false},
        {Write("empty", ""), "", false},
        {(dir_ / "folder").string(), "", true},
    };
    for (const auto& c : cases) {
        // Held in an optional so that the file can be closed while the mapping lives on.
        std::optional<os::InputFile> file(std::in_place, c.name);
        ASSERT_TRUE(file->IsOpen()) << c.name;
        const os::MappedFile map(*file);
        file.reset();   // the mapping outlives the opening
        EXPECT_EQ(map.Error() != 0, c.fails) << c.name;
        EXPECT_EQ(Text(map.Bytes()), c.bytes) << c.name;
    }
}

TEST_F(OsFileTest, EveryOpeningAndMappingIsGivenBack)
{
    const std::string name = Write("file", "BM0123");
    // Taken before the inner block; the block's end runs the destructors, after which the count
    // must be back at this number.
    const int before = OpenCount();
    {
        os::InputFile first(name);
        os::InputFile second(std::move(first));   // one opening, handed on
        EXPECT_FALSE(first.IsOpen());             // NOLINT(bugprone-use-after-move): the hand-over is tested
        // This open fails and holds no descriptor, so the move below has nothing to close and the
        // count stays at one more than before.
        os::InputFile third((dir_ / "missing").string());
        third = std::move(second);   // a failed opening replaced by the open one
        ASSERT_TRUE(third.IsOpen());
        EXPECT_EQ(OpenCount(), before + 1);
        // The mapping adds no descriptor of its own. Moving it must leave the source empty, or
        // both destructors would unmap the same range.
        os::MappedFile map(third);
        os::MappedFile other(std::move(map));
        EXPECT_TRUE(map.Bytes().empty());   // NOLINT(bugprone-use-after-move): the hand-over is tested
        EXPECT_EQ(Text(other.Bytes()), "BM0123");
        // For a moment two descriptors are open, the new one and the old. The assignment closes
        // the old one, so the count is again before + 1.
        third = os::InputFile(name);   // the replaced opening is closed
        EXPECT_EQ(OpenCount(), before + 1);
    }
    EXPECT_EQ(OpenCount(), before);
    // The mapping is gone too: the system lists no mapping of the file.
    std::ifstream maps("/proc/self/maps");
    // The system lists the path of a mapped file on its line, and the name lies in this test's own
    // folder, so a match could only come from a mapping made here.
    for (std::string line; std::getline(maps, line);)
        EXPECT_EQ(line.find(name), std::string::npos) << line;
}

TEST(FailureOf, ByMeaning)
{
    // Covers each number the switch names, then some it does not, 0 among them, which must fall
    // through to kOther.
    static const struct {
        int err;
        os::Failure failure;
    } cases[] = {
        {ENOENT, os::Failure::kNoSuchFile},
        {ENOTDIR, os::Failure::kNotAFolder},
        {EMFILE, os::Failure::kNoHandleLeft},
        {ENFILE, os::Failure::kNoHandleLeft},
        {EACCES, os::Failure::kAccessDenied},
        {EPERM, os::Failure::kAccessDenied},
        {ENAMETOOLONG, os::Failure::kNameTooLong},
        {EIO, os::Failure::kOther},
        {EISDIR, os::Failure::kOther},
        {EINTR, os::Failure::kOther},
        {ELOOP, os::Failure::kOther},
        {0, os::Failure::kOther},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::FailureOf(c.err), c.failure) << "errno " << c.err;
}

TEST_F(OsFileTest, IsFolderAndIsThereAndNoFolder)
{
    const std::string plain = Write("plain", "x");
    fs::create_directory(dir_ / "folder");
    fs::create_symlink(dir_ / "folder", dir_ / "link");
    // The last two rows are false in both columns: a name that cannot be looked up is neither a
    // folder nor something else that is there.
    const struct {
        std::string name;
        bool folder, thereNoFolder;
    } cases[] = {
        {"/", true, false},
        {".", true, false},
        {(dir_ / "folder").string(), true, false},
        {(dir_ / "link").string(), true, false},   // a link counts as what it leads to
        {plain, false, true},
        {(dir_ / "missing").string(), false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(os::IsFolder(c.name), c.folder) << c.name;
        EXPECT_EQ(os::IsThereAndNoFolder(c.name), c.thereNoFolder) << c.name;
    }
}

TEST(HugePages, FromEightMebibytes)
{
    // The limit is inclusive: 8 * 1048576 = 8388608 bytes qualify and 8388607 do not. On systems
    // other than Linux even the full size is turned down.
    constexpr std::size_t kMiB = std::size_t{1} << 20;
#ifdef __linux__
    EXPECT_FALSE(os::WantsHugePages(8 * kMiB - 1));
    EXPECT_TRUE(os::WantsHugePages(8 * kMiB));
#else
    EXPECT_FALSE(os::WantsHugePages(8 * kMiB));
#endif
    EXPECT_FALSE(os::WantsHugePages(0));
}

TEST(HugePages, BlocksAreAlignedToAHugePage)
{
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // One size is a whole number of 2 MiB pages, 8388608 bytes; the other is a byte more, so the
    // size itself is no multiple of the page, yet the start must still be aligned.
    for (const std::size_t bytes : {4 * kHugePage, 4 * kHugePage + 1}) {
        auto* block = static_cast<std::uint8_t*>(os::AllocateHugePageBlock(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0u) << bytes;
        // Writing the first and last byte shows that the block can be used over its whole
        // requested length, including the odd byte past the fourth page.
        block[0] = 1;
        block[bytes - 1] = 2;
        EXPECT_EQ(block[0] + block[bytes - 1], 3) << bytes;
        os::FreeHugePageBlock(block);
    }
}
