#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/fileerror.h"
#include "base/messages.h"
#include "loader/pictureloader.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PictureExtension, LastDotNotFollowedByASeparator)
{
    static const struct {
        const char* name;
        const char* want;
    } cases[] = {
        {"PHOTO.BMP", "BMP"},
        {"photo.gif", "gif"},
        {"photo", ""},
        {"/home/my.pics/photo", ""},
        {"C:\\my.pics\\photo", ""},
        {"C:photo.d:", ""},
        {"x.y:z", ""},
        {"photo.", ""},
        {"archive.tar.Ico", "Ico"},
        {"/home/my.pics/photo.wmf", "wmf"},
        {".bmp", "bmp"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureExtension(c.name), c.want) << '"' << c.name << '"';
}

std::string Outcome(const std::function<QImage()>& load, QImage* image = nullptr)
{
    try {
        const QImage img = load();
        if (image)
            *image = img;
        return "loads";
    } catch (const FileError& e) {
        return e.what();
    }
}

// A 1 x 1 24-bit bitmap of colour 0x112233.
Bytes TinyBmp()
{
    Bytes b = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
    b.resize(54, 0);
    b.insert(b.end(), {0x33, 0x22, 0x11, 0x00});
    return b;
}

// Longer than every fixed header, so each kind reads it as content that is not its own.
Bytes TextFile()
{
    const std::string text = "Blodsocker 5,5 mmol/l\nBlodsocker 6,1 mmol/l\n";
    return Bytes(text.begin(), text.end());
}

TEST(DecodePicture, ChoosesTheKindByExtensionInAnyCase)
{
    const Bytes bmp = TinyBmp();
    const Bytes text = TextFile();
    static const std::string kLoads = "loads";
    const struct {
        const char* extension;
        const Bytes* bytes;
        std::string want;
    } cases[] = {
        {"bmp", &bmp, kLoads},
        {"BMP", &bmp, kLoads},
        {"Bmp", &text, kBitmapNotValid},
        {"ICO", &bmp, kIconNotValid},
        {"ico", &text, kIconNotValid},
        {"emf", &text, kMetafileNotValid},
        {"WMF", &text, kMetafileNotValid},
        {"gif", &bmp, "Unknown picture file extension (.gif)"},
        {"bmpx", &bmp, "Unknown picture file extension (.bmpx)"},
        {"", &bmp, "Unknown picture file extension (.)"},
    };
    for (const auto& c : cases) {
        QImage img;
        EXPECT_EQ(Outcome([&] { return DecodePicture(c.extension, *c.bytes); }, &img), c.want) << c.extension;
        if (c.want == kLoads) {
            EXPECT_EQ(img.pixel(0, 0), 0xFF112233u) << c.extension;
        }
    }
}

class LoadPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kk_loader_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    fs::path dir_;
};

TEST_F(LoadPictureTest, LoadsOrSaysWhy)
{
    const std::string photo = Write("PHOTO.BMP", TinyBmp());
    const std::string empty = Write("empty.bmp", {});
    const std::string text = Write("x.bmp", TextFile());
    const std::string gif = Write("photo.gif", TinyBmp());
    const std::string missing = (dir_ / "missing.bmp").string();
    const std::string folder = (dir_ / "folder.bmp").string();
    fs::create_directory(folder);
    const std::string missingGif = (dir_ / "missing.gif").string();

    QImage img;
    EXPECT_EQ(Outcome([&] { return LoadPicture(photo); }, &img), "loads");
    EXPECT_EQ(img.pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(Outcome([&] { return LoadPicture(empty); }, &img), "loads");
    EXPECT_TRUE(img.isNull());
    EXPECT_EQ(Outcome([&] { return LoadPicture(text); }), kBitmapNotValid);
    EXPECT_EQ(Outcome([&] { return LoadPicture(gif); }), "Unknown picture file extension (.gif)");
    // The extension is checked before the file is looked for.
    EXPECT_EQ(Outcome([&] { return LoadPicture(missingGif); }), "Unknown picture file extension (.gif)");
    EXPECT_EQ(Outcome([&] { return LoadPicture(missing); }), "Cannot open file " + missing);
    EXPECT_EQ(Outcome([&] { return LoadPicture(folder); }), "Cannot open file " + folder);
    EXPECT_EQ(Outcome([&] { return LoadPicture("no/such/dir/x.ico"); }), "Cannot open file no/such/dir/x.ico");
}

// Nothing that is not a regular file is read, and nothing waits: a pipe with
// no writer would hold a blocking open for good.
TEST_F(LoadPictureTest, PipesAndDevicesAreRefusedWithoutWaiting)
{
    const struct {
        const char* name;
        bool pipe;   // otherwise a link to the null device
        const char* want;
    } cases[] = {
        {"pipe.bmp", true, kBitmapNotValid},   {"pipe.ico", true, kIconNotValid},
        {"pipe.emf", true, kMetafileNotValid}, {"PIPE.WMF", true, kMetafileNotValid},
        {"null.bmp", false, kBitmapNotValid},  {"null.ico", false, kIconNotValid},
    };
    for (const auto& c : cases) {
        const fs::path path = dir_ / c.name;
        if (c.pipe)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << c.name;
        else
            fs::create_symlink("/dev/null", path);
        EXPECT_EQ(Outcome([&] { return LoadPicture(path.string()); }), c.want) << c.name;
    }
}

}   // namespace
