// metafile_check <corpus root> — plays every file of <root>/metafile/{emf,wmf}
// through DecodeMetafile and reports, per file: the outcome (drawn, or the
// message it failed with), whether a drawn picture has the natural size its
// header gives, and a fidelity figure against the reference renderings: the
// share of pixels that differ by more than a quarter of the range in any
// channel, over the reference's size, with our transparent background
// composited onto white as the references are drawn on white. The reference is
// ref/wine-gdi, or ref/libreoffice where wine-gdi is missing or the corpus
// notes mark it disputed or a suspected Wine bug.
//
// Usage: metafile_check <corpus root> [--baseline FILE | --write-baseline FILE] [--renderings DIR]
//
// With --baseline, each file's outcome and figure are compared with the stored
// record (baseline.h); with --write-baseline, the record is written anew. With
// --renderings (or a bare second argument), each drawn picture is also saved
// there as <file name>.png, composited onto white like the references.
//
// Exit status 1 when a file fails with a message other than the two a
// metafile can give, a drawn picture has the wrong size, or a file does worse
// than its baseline; 77 when the corpus has no metafile folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "baseline.h"

#include "base/fileerror.h"
#include "base/messages.h"
#include "metafile/metafile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int width)
{
    std::uint32_t v = 0;
    for (int i = 0; i < width && at + std::size_t(i) < b.size(); ++i)
        v |= std::uint32_t(b[at + std::size_t(i)]) << (8 * i);
    return v;
}

long long Round(long long a, long long b, long long c)   // MulDiv for these checks
{
    if (c == 0)
        return -1;
    const long long n = a * b;
    const long long q = (std::llabs(n) + std::llabs(c) / 2) / std::llabs(c);
    return ((n < 0) != (c < 0)) ? -q : q;
}

// The natural size by the header rule, computed here on its own.
std::pair<long long, long long> NaturalSize(const std::vector<std::uint8_t>& b)
{
    if (b.size() > 100 && Le(b, 0, 4) == 1 && Le(b, 40, 4) == 0x464D4520) {
        const auto s = [&](std::size_t at) { return static_cast<long long>(static_cast<std::int32_t>(Le(b, at, 4))); };
        return {Round(s(32) - s(24), 96, 2540), Round(s(36) - s(28), 96, 2540)};
    }
    const auto w = [&](std::size_t at) { return static_cast<long long>(static_cast<std::int16_t>(Le(b, at, 2))); };
    return {Round(std::llabs(w(10) - w(6)), 96, Le(b, 14, 2)), Round(std::llabs(w(12) - w(8)), 96, Le(b, 14, 2))};
}

// Files whose wine-gdi rendering the corpus notes call into doubt.
std::set<std::string> Disputed(const fs::path& manifest)
{
    std::set<std::string> out;
    std::ifstream in(manifest);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| emf/", 0) != 0 && line.rfind("| wmf/", 0) != 0)
            continue;
        if (line.find("DISPUTED") == std::string::npos && line.find("suspected Wine bug") == std::string::npos)
            continue;
        const std::size_t end = line.find(' ', 2);
        out.insert(fs::path(line.substr(2, end - 2)).filename().string());
    }
    return out;
}

double Difference(const QImage& ours, const QImage& reference)
{
    QImage flat(reference.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter p(&flat);
        p.drawImage(0, 0, ours);
    }
    const QImage ref = reference.convertToFormat(QImage::Format_RGB32);
    long long differing = 0;
    for (int y = 0; y < ref.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
        for (int x = 0; x < ref.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            differing += d > 64;
        }
    }
    const long long total = std::max<long long>(1, (long long)ref.width() * ref.height());
    return double(differing) / double(total);
}

struct Options {
    fs::path root;
    fs::path renderings;
    std::string baseline;
    std::string writeBaseline;
};

std::optional<Options> ParseOptions(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    Options o;
    o.root = fs::path(argv[1]) / "metafile";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--baseline" && hasValue)
            o.baseline = argv[++i];
        else if (arg == "--write-baseline" && hasValue)
            o.writeBaseline = argv[++i];
        else if (arg == "--renderings" && hasValue)
            o.renderings = argv[++i];
        else if (arg.rfind("--", 0) != 0 && o.renderings.empty())
            o.renderings = arg;
        else
            return std::nullopt;
    }
    return o;
}

void SaveRendering(const QImage& image, const fs::path& to)
{
    QImage onWhite(image.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, image);
    onWhite.save(QString::fromStdString(to.string()));
}

struct FileResult {
    BaselineEntry entry;
    bool bad = false;   // a wrong message or a wrong size
    bool disputed = false;
};

// Plays one file and prints its line, less the baseline verdict.
FileResult CheckFile(const fs::path& path, const Options& o, const std::set<std::string>& disputed)
{
    const std::string name = path.filename().string();
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    const auto start = std::chrono::steady_clock::now();
    FileResult r;
    QImage image;
    std::string outcome = "drawn";
    try {
        image = DecodeMetafile(bytes);
    } catch (const FileError& e) {
        outcome = e.what();
        r.bad = outcome != kMetafileNotValid && outcome != kStreamReadError;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-62s %-22s %8.1f ms", name.c_str(), outcome.c_str(), ms);
    r.entry.outcome = outcome;
    if (outcome != "drawn")
        return r;
    const auto [w, h] = NaturalSize(bytes);
    const bool sizeOk = image.isNull() ? (w <= 0 || h <= 0) : (image.width() == w && image.height() == h);
    r.bad = !sizeOk;
    r.entry.outcome = sizeOk ? "drawn, size ok" : "drawn, SIZE WRONG";
    if (!o.renderings.empty() && !image.isNull())
        SaveRendering(image, o.renderings / (name + ".png"));
    std::printf(" %5dx%-5d %s", image.width(), image.height(), sizeOk ? "size-ok" : "SIZE-WRONG");
    r.disputed = disputed.count(name) > 0;
    const bool useLo = r.disputed || !fs::exists(o.root / "ref/wine-gdi" / (name + ".png"));
    const fs::path ref = o.root / "ref" / (useLo ? "libreoffice" : "wine-gdi") / (name + ".png");
    QImage reference;
    if (fs::exists(ref) && reference.load(QString::fromStdString(ref.string()))) {
        const double d = Difference(image, reference);
        std::printf("  %s %6.2f%%%s", useLo ? "lo  " : "wine", 100 * d, r.disputed ? " (disputed)" : "");
        r.entry.score = RoundScore(100 * d);
    }
    return r;
}

constexpr const char* kBaselineHeader =
    "# metafile_check: per file, the percentage of pixels that differ from the reference\n"
    "# rendering (or -) and the outcome. The check fails when a file does worse.\n"
    "# Rewrite it on purpose when a drawing improves: make conformance-baseline\n";

}   // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s <corpus root> [--baseline FILE | --write-baseline FILE] [--renderings DIR]\n",
                     argv[0]);
        return 2;
    }
    const Options& o = *options;
    if (!fs::is_directory(o.root)) {
        PrintNoCorpus("metafile", argv[1]);
        return 77;
    }
    // A checker never shows a window: it runs the same with or without a display.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QGuiApplication app(argc, argv);
    const std::set<std::string> disputed = Disputed(o.root / "MANIFEST.md");
    const Baseline baseline = o.baseline.empty() ? Baseline() : ReadBaseline(o.baseline);
    if (!o.baseline.empty() && baseline.empty()) {
        std::fprintf(stderr, "no baseline in %s\n", o.baseline.c_str());
        return 1;
    }
    std::vector<fs::path> files;
    for (const char* kind : {"emf", "wmf"})
        for (const auto& entry : fs::directory_iterator(o.root / kind))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    int bad = 0;
    int worse = 0;
    Baseline now;
    std::vector<double> figures;
    std::vector<std::string> over;
    for (const fs::path& path : files) {
        const std::string key = path.parent_path().filename().string() + "/" + path.filename().string();
        const FileResult r = CheckFile(path, o, disputed);
        bad += r.bad;
        now[key] = r.entry;
        if (!o.baseline.empty()) {
            const Verdict v = Judge(baseline, key, r.entry);
            worse += v == Verdict::Worse;
            std::printf("%s", VerdictText(v));
        }
        if (r.entry.score && !r.disputed) {
            figures.push_back(*r.entry.score / 100);
            if (*r.entry.score > 25)
                over.push_back(path.filename().string());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    for (const auto& [name, entry] : baseline)
        if (!now.count(name))
            std::printf("%s: in the baseline but not in the corpus\n", name.c_str());
    std::sort(figures.begin(), figures.end());
    if (!figures.empty())
        std::printf("\n%zu compared: median %.2f%%, worst %.2f%%, over 25%%: %zu\n", figures.size(),
                    100 * figures[figures.size() / 2], 100 * figures.back(), over.size());
    for (const std::string& name : over)
        std::printf("  over 25%%: %s\n", name.c_str());
    if (!o.writeBaseline.empty()) {
        if (!WriteBaseline(o.writeBaseline, now, kBaselineHeader)) {
            std::fprintf(stderr, "could not write %s\n", o.writeBaseline.c_str());
            return 1;
        }
        std::printf("baseline written to %s\n", o.writeBaseline.c_str());
    }
    if (worse)
        std::printf("%d file(s) worse than the baseline\n", worse);
    std::printf("%s\n", bad || worse ? "FAILED" : "ok");
    return bad || worse ? 1 : 0;
}
