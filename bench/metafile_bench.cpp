// Loading and drawing every file of the metafile corpus, one benchmark per file:
// each iteration reads the file from disk and draws it with DecodeMetafile, as
// opening it in the program does. Files the decoder refuses are timed under
// refused/ and left out of the median, which is over the drawn files.
//
//   metafile_bench [benchmark flags] [CORPUS_DIR]
//
// The corpus folder is the argument, else KK_METAFILE_CORPUS, else
// ../shared/corpus/metafile beside the repository. Without it nothing runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "base/fileerror.h"
#include "bench/metafile_corpus.h"
#include "metafile/metafile.h"

namespace {

using metafilebench::fs::path;

void LoadAndDraw(benchmark::State& state, const path& file)
{
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = metafilebench::ReadFile(file);
        try {
            QImage img = DecodeMetafile(bytes);
            benchmark::DoNotOptimize(img.constBits());
        } catch (const FileError&) { }
    }
}

}   // namespace

int main(int argc, char** argv)
{
    // Text is drawn with the platform's fonts, which need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    const path dir = metafilebench::CorpusDir(argc, argv, KK_SOURCE_DIR);
    const std::vector<path> files = metafilebench::CorpusFiles(dir, {"emf", "wmf"});
    if (files.empty()) {
        std::printf("no metafile corpus at %s: nothing to measure\n", dir.string().c_str());
        return 0;
    }

    // One untimed decode per file sorts the drawn from the refused and warms
    // the font cache, so the first timed file does not pay for it.
    for (const path& file : files) {
        std::string name = "drawn/";
        std::string label;
        try {
            const QImage img = DecodeMetafile(metafilebench::ReadFile(file));
            label = std::to_string(img.width()) + "x" + std::to_string(img.height());
        } catch (const FileError& e) {
            name = "refused/";
            label = e.what();
        }
        benchmark::RegisterBenchmark((name + metafilebench::ShortName(file)).c_str(), [file,
                                                                                       label](benchmark::State& state) {
            LoadAndDraw(state, file);
            state.SetLabel(label);
        })->Unit(benchmark::kMillisecond);
    }

    metafilebench::MedianReporter reporter({"drawn/", "refused/"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
