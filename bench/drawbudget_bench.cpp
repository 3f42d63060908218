// The drawing budget against the clock: for each kind of content, the largest
// drawing the budget lets through whole, and how long the program takes to
// draw it into the picture area; and how long a file that asks for endless
// drawing takes to be stopped. The budget is meant to be about two seconds, so
// each of these should take about that long.
//
//   drawbudget_bench [benchmark flags]
//
// The files are the busy metafiles of the tests (metafile/metafilebusyfiles.h),
// 1000 x 329 pixels, drawn as Image1 shows them. How many items fit is found
// from the players' own charges: what a hundred items cost on a device with
// no limit, scaled to the budget, less a few per cent.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "gdi/gdicost.h"
#include "metafile/emfplayer.h"
#include "metafile/metafile.h"
#include "metafile/metafilebusyfiles.h"
#include "metafile/wmfplayer.h"
#include "picture/picturesource.h"

namespace {

Bytes Make(BusyKind kind, int count, bool placeable)
{
    return placeable ? BusyWmf(kind, count) : BusyEmf(kind, count);
}

// What playing `file` charges with no limit, as the program's view of it would.
double Charged(const Bytes& file, bool placeable)
{
    QImage image(kBusySize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    GdiDevice dev(image, painter);
    constexpr std::int64_t kUnlimited = std::int64_t{1} << 60;
    dev.drawBudget = kUnlimited;
    if (placeable) {
        PlayWmf(file, kBusySize, dev);
    } else {
        dev.referencePixels = QSizeF(960, 960);
        dev.referenceMm = QSizeF(254, 254);
        PlayEmf(file, dev);
    }
    return double(kUnlimited - dev.drawBudget);
}

// The most items of `kind` whose file the budget still pays for, less 3 per cent.
int LargestThatFits(BusyKind kind, bool placeable)
{
    const double empty = Charged(Make(kind, 0, placeable), placeable);
    const double each = (Charged(Make(kind, 100, placeable), placeable) - empty) / 100;
    return int(0.97 * (double(kGdiDrawBudget) - empty) / each);
}

QImage Draw(const Bytes& file)
{
    const std::unique_ptr<PictureSource> source = OpenMetafile(file);
    return source->Render(PictureView::TopLeft(source->Size(), kPictureAreaSize));
}

void Register(const std::string& name, BusyKind kind, int count, bool placeable)
{
    auto file = std::make_shared<const Bytes>(Make(kind, count, placeable));
    const bool whole = BusyFileDrawnToTheEnd(Draw(*file));
    const std::string label = std::to_string(count) + " items, " + std::to_string(file->size() / 1024) + " kB, " +
                              (whole ? "drawn whole" : "stopped");
    benchmark::RegisterBenchmark(name.c_str(),
                                 [file, label](benchmark::State& state) {
                                     for (auto _ : state) {
                                         QImage image = Draw(*file);
                                         benchmark::DoNotOptimize(image.constBits());
                                     }
                                     state.SetLabel(label);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}   // namespace

int main(int argc, char** argv)
{
    // Text is drawn with the platform's fonts, which need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    static const struct {
        const char* name;
        BusyKind kind;
        bool placeable;
    } kinds[] = {
        {"largest/lines", BusyKind::Lines, false},
        {"largest/lines-placeable", BusyKind::Lines, true},
        {"largest/wide-lines", BusyKind::WideLines, false},
        {"largest/polylines", BusyKind::Polylines, false},
        {"largest/small-fills", BusyKind::SmallFills, false},
        {"largest/whole-fills", BusyKind::WholeFills, false},
        {"largest/text", BusyKind::Text, false},
        {"largest/blits", BusyKind::Blits, false},
        {"largest/records-drawing-nothing", BusyKind::Nothing, false},
    };
    for (const auto& k : kinds)
        Register(k.name, k.kind, LargestThatFits(k.kind, k.placeable), k.placeable);
    // Files that ask for far more than the budget: how long until they are stopped.
    Register("hostile/whole-fills", BusyKind::WholeFills, 2'000'000, false);
    Register("hostile/whole-fills-placeable", BusyKind::WholeFills, 2'000'000, true);
    Register("hostile/lines", BusyKind::Lines, 4'000'000, false);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
