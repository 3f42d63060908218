// The enhanced metafiles of the corpus drawn two ways, file by file in one run:
// our decoder, and emf2svg's SVG drawn by QSvgRenderer into a picture of the
// same natural size. Both read the file from disk in every run. emf2svg is told
// to leave EMF+ records alone, so both draw the same EMF records. A table of
// the per-file times follows the usual benchmark output.
//
// Not part of the CMake build (it needs libemf2svg and Qt SVG, which the
// program does not): bench/metafile-vs-svg.sh installs those, compiles this
// against the build's reader library and runs it.
//
//   metafile_vs_svg [benchmark flags] [CORPUS_DIR]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <emf2svg.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "base/fileerror.h"
#include "bench/metafile_corpus.h"
#include "metafile/metafile.h"

namespace {

using metafilebench::fs::path;

bool DrawOurs(const path& file)
{
    const std::vector<std::uint8_t> bytes = metafilebench::ReadFile(file);
    try {
        QImage img = DecodeMetafile(bytes);
        benchmark::DoNotOptimize(img.constBits());
        return true;
    } catch (const FileError&) {
        return false;
    }
}

// emf2svg gives the SVG the size asked for, and the renderer fills the
// picture with the SVG's view, so the two agree on the picture's size.
bool DrawThroughSvg(const path& file)
{
    std::vector<std::uint8_t> bytes = metafilebench::ReadFile(file);
    const auto size = metafilebench::EmfNaturalSize(bytes);
    if (!size)
        return false;
    char ns[] = "";
    generatorOptions options{};
    options.nameSpace = ns;
    options.svgDelimiter = true;
    options.emfplus = false;
    options.imgWidth = size->width();
    options.imgHeight = size->height();
    char* svg = nullptr;
    std::size_t svgLength = 0;
    const int ok = emf2svg(reinterpret_cast<char*>(bytes.data()), bytes.size(), &svg, &svgLength, &options);
    if (ok != 1 || !svg) {
        std::free(svg);
        return false;
    }
    QSvgRenderer renderer(QByteArray(svg, qsizetype(svgLength)));
    std::free(svg);
    if (!renderer.isValid())
        return false;
    QImage img(*size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    renderer.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(img.constBits());
    return true;
}

void Run(benchmark::State& state, bool (*draw)(const path&), const path& file)
{
    for (auto _ : state)
        if (!draw(file)) {
            state.SkipWithError("fails");
            break;
        }
}

}   // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    const path dir = metafilebench::CorpusDir(argc, argv, KK_SOURCE_DIR);
    const std::vector<path> files = metafilebench::CorpusFiles(dir, {"emf"});
    if (files.empty()) {
        std::printf("no metafile corpus at %s: nothing to measure\n", dir.string().c_str());
        return 0;
    }

    // The two ways of one file run next to each other, so a busy spell on a
    // shared machine hits both alike. One untimed round first warms the caches.
    for (const path& file : files) {
        const std::string name = metafilebench::ShortName(file);
        DrawOurs(file);
        DrawThroughSvg(file);
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), Run, DrawOurs, file)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("emf2svg/" + name).c_str(), Run, DrawThroughSvg, file)
            ->Unit(benchmark::kMillisecond);
    }

    metafilebench::MedianReporter reporter({"ours/", "emf2svg/"});
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The table: wall-clock milliseconds per file, and how many times faster
    // ours is by wall clock and by processor time.
    int oursFaster = 0, oursFasterCpu = 0, svgFails = 0;
    std::vector<double> oursMs, svgMs;
    std::printf("\n%-58s %9s %9s %8s %8s\n", "file", "ours ms", "svg ms", "x wall", "x cpu");
    for (const path& file : files) {
        const std::string name = metafilebench::ShortName(file);
        const auto ours = reporter.FileTime("ours/" + name);
        const auto svg = reporter.FileTime("emf2svg/" + name);
        const bool oursFailed = reporter.Failed("ours/" + name), svgFailed = reporter.Failed("emf2svg/" + name);
        if (!ours && !svg && !oursFailed && !svgFailed)
            continue;   // filtered out
        char oursText[32] = "-", svgText[32] = "-", wall[32] = "-", cpu[32] = "-";
        if (ours)
            std::snprintf(oursText, sizeof oursText, "%.3f", ours->first);
        else if (oursFailed)
            std::snprintf(oursText, sizeof oursText, "refused");
        if (svg)
            std::snprintf(svgText, sizeof svgText, "%.3f", svg->first);
        else if (svgFailed) {
            std::snprintf(svgText, sizeof svgText, "fails");
            ++svgFails;
        }
        if (ours && svg) {
            oursMs.push_back(ours->first);
            svgMs.push_back(svg->first);
            oursFaster += ours->first < svg->first;
            oursFasterCpu += ours->second < svg->second;
            std::snprintf(wall, sizeof wall, "%.1f", svg->first / ours->first);
            std::snprintf(cpu, sizeof cpu, "%.1f", svg->second / ours->second);
        }
        std::printf("%-58s %9s %9s %8s %8s\n", name.c_str(), oursText, svgText, wall, cpu);
    }
    std::printf("\n");
    reporter.PrintSummary();
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    const auto worst = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    const int both = int(oursMs.size());
    std::printf("over the %d files both draw: ours median %.3f ms, worst %.3f ms; emf2svg path median %.3f ms, "
                "worst %.3f ms\n",
                both, median(oursMs), worst(oursMs), median(svgMs), worst(svgMs));
    std::printf("ours faster on %d of %d files both draw (by processor time %d of %d); emf2svg fails on %d\n",
                oursFaster, both, oursFasterCpu, both, svgFails);
    benchmark::Shutdown();
    return 0;
}
