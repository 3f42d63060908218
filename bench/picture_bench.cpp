// What a picture costs, bounded by what is shown rather than by what its file
// declares. First a table of resident memory: the program at rest, then a
// 54-byte bitmap declaring 16384 x 16384 pixels loaded at Start, shown in the
// picture dialog's preview box and in the Preview window. Then timings, side by
// side, for real 6000 x 4000 and 16000 x 16000 24-bit bitmaps (72 MB and 768 MB,
// written to a temporary folder and removed after):
//   - Image1/ours: from the file name to Image1 shown ("Hämta" > "Bild" with the
//     dialog's answer given), which opens the file, renders the top-left
//     1000 x 329 and draws the picture area;
//   - Image1/qimagereader: Qt's reader decoding the whole file, as a program
//     that loads a picture whole does (its memory limit lifted for the large one);
//   - Image1/memcpy: copying just the bytes of the shown rows out of the mapped
//     file, the least any loader can do;
//   - Preview/ours: the dialog's preview panel showing the file, box drawn.
// Runs on the offscreen platform with a 1600 x 1200 screen (--screen=WxH picks
// another size).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include "app/mainform.h"
#include "app/picturedialog.h"
#include "app/previewbox.h"
#include "app/previewwindow.h"
#include "base/osfile.h"
#include "bench/benchwindow.h"
#include "form/formpresenter.h"
#include "form/previewrules.h"
#include "picture/picturesource.h"
#include "reader/reader.h"

namespace {

// Resident and peak resident memory of this process, in MB.
struct Memory {
    double rss = 0, peak = 0;
};

Memory ResidentMemory()
{
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb)
            m.rss = kb / 1024;
        else if (key == "VmHWM:" && status >> kb)
            m.peak = kb / 1024;
    }
    return m;
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The 14-byte file header and 40-byte info header of a bottom-up 24-bit bitmap.
std::vector<char> BitmapHeaders(std::int32_t width, std::int32_t height)
{
    std::vector<char> h(54, 0);
    const auto put = [&h](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h[at + std::size_t(i)] = char((v >> (8 * i)) & 0xff);
    };
    const std::uint64_t stride = (std::uint64_t(width) * 3 + 3) / 4 * 4;
    h[0] = 'B';
    h[1] = 'M';
    put(2, std::uint32_t(54 + stride * std::uint64_t(height)));
    put(10, 54);
    put(14, 40);
    put(18, std::uint32_t(width));
    put(22, std::uint32_t(height));
    put(26, 1 | 24 << 16);   // one plane, 24 bits
    return h;
}

// A real 24-bit bitmap of a colour gradient, written row by row.
void WriteBitmap(const std::string& path, std::int32_t width, std::int32_t height)
{
    std::ofstream out(path, std::ios::binary);
    const std::vector<char> headers = BitmapHeaders(width, height);
    out.write(headers.data(), std::streamsize(headers.size()));
    std::vector<char> row((std::size_t(width) * 3 + 3) / 4 * 4, 0);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            row[std::size_t(x) * 3] = char(x);
            row[std::size_t(x) * 3 + 1] = char(y);
            row[std::size_t(x) * 3 + 2] = char(x + y);
        }
        out.write(row.data(), std::streamsize(row.size()));
    }
}

struct Picture {
    const char* label;
    std::string path;
    std::int32_t width, height;
};

struct Bench {
    TForm1* form = nullptr;
    std::vector<Picture> pictures;
};

// "Hämta" > "Bild" with the dialog answering `path`: the file opened and the
// picture area drawn anew.
void ShowInImage1(TForm1& form, const std::string& path)
{
    form.View().pictureDialogHook = [path](const QString&) {
        return std::optional<QString>(QString::fromStdString(path));
    };
    form.ActionOf("Bild1")->trigger();
}

void Image1Ours(benchmark::State& state, Bench& b, const Picture& p)
{
    for (auto _ : state) {
        ShowInImage1(*b.form, p.path);
        benchmark::DoNotOptimize(b.form->Image1().picture.constBits());
    }
}

void Image1QImageReader(benchmark::State& state, const Picture& p)
{
    for (auto _ : state) {
        QImageReader reader(QString::fromStdString(p.path));
        const QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError(reader.errorString().toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The shown rows' bytes copied out of the file mapped into memory.
void Image1Memcpy(benchmark::State& state, const Picture& p)
{
    const os::MappedFile map{os::InputFile(p.path)};
    if (map.Bytes().empty()) {
        state.SkipWithError(("cannot map " + p.path).c_str());
        return;
    }
    const std::uint8_t* bytes = map.Bytes().data();
    const std::size_t stride = (std::size_t(p.width) * 3 + 3) / 4 * 4;
    const int rows = std::min(p.height, kPictureAreaSize.height());
    const std::size_t rowBytes = std::size_t(std::min(p.width, kPictureAreaSize.width())) * 3;
    std::vector<std::uint8_t> shown(std::size_t(rows) * rowBytes);
    for (auto _ : state) {
        for (int y = 0; y < rows; ++y)
            std::memcpy(shown.data() + std::size_t(y) * rowBytes, bytes + 54 + std::size_t(p.height - 1 - y) * stride,
                        rowBytes);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}

void PreviewOurs(benchmark::State& state, const Picture& p)
{
    PicturePreviewPanel panel;
    panel.resize(220, 260);
    panel.show();
    Settle();
    for (auto _ : state) {
        panel.ShowFile(QString::fromStdString(p.path));
        panel.Box()->repaint();
    }
}

// The memory table: each step's resident memory against the program at rest.
void MemoryTable(const std::string& hugePath)
{
    TForm1 form(QString::fromStdString(hugePath));
    ShowActivated(form);
    Settle();
    const Memory rest = ResidentMemory();
    std::printf("Resident memory, a 54-byte bitmap declaring 16384 x 16384 (MB):\n");
    std::printf("  %-28s %8s %8s %10s\n", "step", "RSS", "peak", "over rest");
    const auto row = [&rest](const char* step) {
        const Memory m = ResidentMemory();
        std::printf("  %-28s %8.1f %8.1f %+10.1f\n", step, m.rss, m.peak, m.peak - rest.rss);
    };
    row("program at rest");
    form.Presenter().Button4Click();
    Settle();
    row("Start: in Image1");
    PicturePreviewPanel panel;
    panel.resize(220, 260);
    panel.ShowFile(QString::fromStdString(hugePath));
    panel.show();
    Settle();
    panel.Box()->repaint();
    row("dialog preview box");
    PreviewWindow window(panel.Box()->Picture(), &panel);
    window.setModal(false);
    window.show();
    Settle();
    window.repaint();
    Settle();
    std::printf("  (Preview window %dx%d)\n", window.width(), window.height());
    row("Preview window");
    std::printf("\n");
}

}   // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    UseOffscreenScreen(argc, argv, dir);
    QApplication app(argc, argv);
    const std::string folder = dir.path().toStdString();

    const std::string hugePath = folder + "/huge.bmp";
    {
        const std::vector<char> headers = BitmapHeaders(16384, 16384);
        std::ofstream(hugePath, std::ios::binary).write(headers.data(), std::streamsize(headers.size()));
    }
    MemoryTable(hugePath);

    Bench b;
    b.pictures = {{"6000x4000", folder + "/medium.bmp", 6000, 4000},
                  {"16000x16000", folder + "/large.bmp", 16000, 16000}};
    for (const Picture& p : b.pictures)
        WriteBitmap(p.path, p.width, p.height);
    QImageReader::setAllocationLimit(0);   // Qt refuses a 1 GB picture by default

    TForm1 form;
    ShowActivated(form);
    Settle();
    form.Presenter().Button4Click();
    Settle();
    b.form = &form;

    for (const Picture& p : b.pictures) {
        const std::string at = std::string("/") + p.label;
        benchmark::RegisterBenchmark(("Image1/ours" + at).c_str(), [&b, &p](benchmark::State& s) {
            Image1Ours(s, b, p);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Image1/qimagereader" + at).c_str(), [&p](benchmark::State& s) {
            Image1QImageReader(s, p);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Image1/memcpy" + at).c_str(), [&p](benchmark::State& s) {
            Image1Memcpy(s, p);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Preview/ours" + at).c_str(), [&p](benchmark::State& s) {
            PreviewOurs(s, p);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Picture& p : b.pictures)
        std::remove(p.path.c_str());
    return 0;
}
