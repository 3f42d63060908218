// The picture loader: the kind chosen by the file's extension, the messages
// of files that cannot be used, files that would block (pipes, devices)
// refused without waiting, and any declared size opening to show its top-left.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/fileerror.h"
#include "base/messages.h"
#include "loader/pictureloader.h"
#include "metafile/metafiletestfiles.h"
#include "picture/bmptestfiles.h"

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

using bmptest::Outcome;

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

// A 24-bit bitmap file of width x height whose pixel (x, y) is colour(x, y).
template <class Colour> Bytes Bmp24(std::int32_t width, std::int32_t height, Colour colour)
{
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    Bytes b = {'B', 'M'};
    Put32(b, 54 + std::int64_t(stride) * height);
    Put32(b, 0);
    Put32(b, 54);
    for (std::int64_t v : {40, width, height})
        Put32(b, v);
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    for (std::int32_t row = height - 1; row >= 0; --row) {   // bottom-up
        const std::size_t start = b.size();
        for (std::int32_t x = 0; x < width; ++x) {
            const QRgb c = colour(x, row);
            b.insert(b.end(), {std::uint8_t(qBlue(c)), std::uint8_t(qGreen(c)), std::uint8_t(qRed(c))});
        }
        b.resize(start + stride, 0);
    }
    return b;
}

// Pictures are accepted whatever size they declare: what is shown is rendered,
// the rest never is. Tiny files that declare far more than they hold show
// black; long thin bitmaps and metafiles with a large frame load.
TEST_F(LoadPictureTest, AnyDeclaredSizeOpensAndShowsItsTopLeft)
{
    const auto stripes = [](std::int32_t x, std::int32_t y) { return qRgb(x % 251, y % 241, 7); };
    Bytes huge = Bmp24(1, 1, stripes);
    huge.resize(54);
    Set32(huge, 18, 16384);
    Set32(huge, 22, 16384);
    const Bytes redFar = Emf(200000, 200000).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {7000, 7000, 7559, 7559}).Done();
    const Bytes longStrip = Emf(1000000, 1000).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {0, 0, 37796, 39}).Done();
    const struct {
        const char* name;
        Bytes bytes;
        QSize natural;
        QPoint probe;   // a pixel of the top-left cut
        QRgb want;
    } cases[] = {
        {"huge.bmp", huge, {16384, 16384}, {999, 328}, qRgb(0, 0, 0)},
        {"wide.bmp", Bmp24(40000, 1, stripes), {40000, 1}, {999, 0}, stripes(999, 0)},
        {"tall.bmp", Bmp24(1, 40000, stripes), {1, 40000}, {0, 328}, stripes(0, 328)},
        {"twometres.emf", redFar, {7559, 7559}, {999, 328}, 0},   // transparent: nothing drawn there
        {"tenmetres.emf", longStrip, {37795, 38}, {999, 20}, qRgb(255, 0, 0)},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        std::unique_ptr<PictureSource> picture;
        try {
            picture = OpenPicture(path);
        } catch (const FileError& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
            continue;
        }
        EXPECT_EQ(picture->Size(), c.natural) << c.name;
        const PictureView cut = PictureView::TopLeft(picture->Size(), kPictureAreaSize);
        const QImage shown = picture->Render(cut);
        EXPECT_EQ(shown.size(), c.natural.boundedTo(kPictureAreaSize)) << c.name;
        EXPECT_EQ(shown.pixel(c.probe), c.want) << c.name;
    }
}

// The whole of a large metafile scaled down keeps its drawing where it was.
TEST_F(LoadPictureTest, ALargeFrameScaledDownShowsItsFarCorner)
{
    const Bytes redFar = Emf(200000, 200000).RedBrushNoPen().Rec(U_EMR_RECTANGLE, {7000, 7000, 7559, 7559}).Done();
    const std::unique_ptr<PictureSource> picture = OpenPicture(Write("far.emf", redFar));
    const QImage small = picture->Render(PictureView::Whole(QSize(200, 200)));
    ASSERT_EQ(small.size(), QSize(200, 200));
    EXPECT_EQ(small.pixel(195, 195), qRgb(255, 0, 0));
    EXPECT_EQ(small.pixel(150, 150), 0u);
}

}   // namespace
