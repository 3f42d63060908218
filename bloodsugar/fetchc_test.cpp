// The routine fetchc over real files: the open failures, what stays in the
// table, and that every opening is closed again. The module's parts that need
// no file are tested in ffetchc_test.cpp.
#include "bloodsugar/ffetchc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/fileerror.h"
#include "base/messages.h"
#include "bloodsugar/sampletable_testdata.h"

namespace {

using Table = SampleTable;

}   // namespace

namespace {

class FetchcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = ::testing::TempDir() + "kk_fetchc_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::permissions(dir_ / "locked.tab", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    // The message of the FileError that fetchc throws for `name`, "" when none.
    std::string FetchMessage(const std::string& name)
    {
        try {
            fetchc(name, table_);
        } catch (const FileError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path dir_;
    Table table_ = Previous();   // what an earlier load left
};

int OpenFileCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

}   // namespace

TEST_F(FetchcTest, LoadsTheSameFileTwiceAndKeepsNoOpeningBehind)
{
    const std::string name = Write("burk.tab", DocumentedFile("\r\n"));
    const int before = OpenFileCount();
    EXPECT_EQ(FetchMessage(name), "");
    table_ = Table{};
    EXPECT_EQ(FetchMessage(name), "");
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(table_[static_cast<std::size_t>(k - 1)], Documented(k)) << k;
    EXPECT_EQ(OpenFileCount(), before);
}

TEST_F(FetchcTest, OpenFailuresLeaveTheTableUnchanged)
{
    const std::string plain = Write("plain.tab", "1 2 3 4\r\n");
    std::filesystem::create_directory(dir_ / "folder.tab");
    const std::string fifo = (dir_ / "pipe.tab").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string name;
        const char* message;
    } cases[] = {
        {(dir_ / "missing.tab").string(), kFileNotFound},
        {(dir_ / "no-folder" / "burk.tab").string(), kInvalidFilename},
        {plain + "/burk.tab", kInvalidFilename},
        {(dir_ / "folder.tab").string(), kFileAccessDenied},
        {fifo, kFileAccessDenied},   // would never end; refused without waiting for a writer
        {"", kFileNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FetchMessage(c.name), c.message) << c.name;
        EXPECT_EQ(table_, Previous()) << c.name;
    }
}

TEST_F(FetchcTest, UnreadableFileIsAccessDenied)
{
    const std::string name = Write("locked.tab", "1 2 3 4\r\n");
    std::filesystem::permissions(name, std::filesystem::perms::none);
    if (::geteuid() != 0) {
        EXPECT_EQ(FetchMessage(name), kFileAccessDenied);
        EXPECT_EQ(table_, Previous());
        return;
    }
    // Root reads every file, so as root (as in CI) the load runs in a child
    // that first becomes the unprivileged user 65534. It exits 0 when fetchc
    // refused the file and left the table alone, 1 when not, 77 when it could
    // not give root up.
    namespace fs = std::filesystem;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            std::_Exit(77);
        const std::string message = FetchMessage(name);
        std::fprintf(stderr, "as user 65534: \"%s\"\n", message.c_str());
        std::_Exit(message == kFileAccessDenied && table_ == Previous() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "running as root, and this system does not let the test become user 65534 "
                        "(setuid failed), so an unreadable file cannot be made";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "fetchc as user 65534 did not refuse the file with \"" << kFileAccessDenied
                                      << "\" and an unchanged table";
}

TEST_F(FetchcTest, InvalidNumberReportsAndKeepsWhatWasRead)
{
    const std::string name = Write("bad.tab", "1 2 3 4\r\n5 6.5 7 8\r\n9 10 11 12\r\n");
    EXPECT_EQ(FetchMessage(name), kInvalidNumericInput);
    EXPECT_EQ(table_[0], (SampleRow{1, 2, 3, 4}));
    EXPECT_EQ(table_[1], (SampleRow{5, 0, 7, 8}));
    EXPECT_EQ(table_[2], Previous()[2]);
    // Nothing stays pending: the next load of a good file succeeds.
    EXPECT_EQ(FetchMessage(Write("good.tab", "")), "");
    EXPECT_EQ(table_, Table{});
}

TEST_F(FetchcTest, ReadsOnlyWhatTheRowsNeedOfALongFile)
{
    // 20 rows, then several buffers of text that is never read.
    std::string bytes = DocumentedFile("\r\n") + std::string(200000, 'x') + " 1 2 3";
    EXPECT_EQ(FetchMessage(Write("long.tab", bytes)), "");
    EXPECT_EQ(table_[19], Documented(20));
}
