// Checks the bitmap decoder against the BMP Suite: every file of g/ must load
// and match one of its reference renderings pixel for pixel; every file of q/
// and b/ must either load or fail with one of the bitmap messages. Files of q/
// that load are also compared with their references, for information only.
//
// Usage: bmpsuite_check <corpus root> [--baseline FILE | --write-baseline FILE]
// (reads <root>/bmpsuite). With --baseline, every file's outcome is compared
// with the stored record (baseline.h): any change fails but a new match.
// Exit status: 0 when all of g/ matches, nothing failed otherwise and no file
// does worse than its baseline; 77 when the corpus has no bmpsuite folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "baseline.h"

#include "base/fileerror.h"
#include "base/messages.h"
#include "picture/bmpdecoder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// file (e.g. "g/pal1.bmp") -> the reference images its manifest row names.
std::map<std::string, std::vector<std::string>> ReadReferences(const fs::path& manifest)
{
    std::map<std::string, std::vector<std::string>> refs;
    std::ifstream in(manifest);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0)
            continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(2));
        std::string cell;
        while (std::getline(ss, cell, '|'))
            cells.push_back(cell);
        if (cells.size() < 3)
            continue;
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        const std::string file = trim(cells[0]);
        std::stringstream words(cells[2]);
        std::string word;
        while (words >> word)
            if (word.rfind("html/", 0) == 0)
                refs[file].push_back(word);
    }
    return refs;
}

// Same size and the same red, green and blue everywhere (alpha is not compared:
// the decoder gives opaque pictures).
bool SameRgb(const QImage& ours, const QImage& ref)
{
    if (ours.size() != ref.size())
        return false;
    const QImage a = ours.convertToFormat(QImage::Format_RGB32);
    const QImage b = ref.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF))
                return false;
    }
    return true;
}

struct Figures {
    int files = 0, loaded = 0, refused = 0, matched = 0, failed = 0;
};

constexpr const char* kMatches = "loaded, matches reference";

// Larger pictures are checked only for loading; no reference is that large.
constexpr std::int64_t kMaxComparedPixels = std::int64_t{1} << 24;

// Decodes one file and returns its outcome, counting it into `f`.
std::string CheckFile(const fs::path& suite, const std::string& name, const std::vector<std::string>* refs, bool good,
                      Figures& f)
{
    ++f.files;
    QImage image;
    bool whole = true;
    try {
        // The picture as the program opens it. One too large to hold whole is
        // rendered as the picture area shows it, its top-left corner, and is not
        // compared with a reference.
        const std::vector<std::uint8_t> bytes = ReadFile(suite / name);
        const SpanByteSource source(bytes);
        const std::unique_ptr<PictureSource> picture = OpenBmp(source);
        const QSize size = picture->Size();
        whole = std::int64_t{size.width()} * size.height() <= kMaxComparedPixels;
        image = picture->Render(whole ? PictureView::Whole(size) : PictureView::TopLeft(size, kPictureAreaSize));
        ++f.loaded;
    } catch (const FileError& e) {
        const std::string msg = e.what();
        const bool known = msg == kBitmapNotValid || msg == kStreamReadError;
        ++(known ? f.refused : f.failed);
        if (known && good)
            ++f.failed;
        return (known ? "refused: " : "WRONG MESSAGE: ") + msg;
    } catch (const std::exception& e) {
        ++f.failed;
        return std::string("EXCEPTION: ") + e.what();
    }
    if (!whole)
        refs = nullptr;
    const bool match = refs && std::any_of(refs->begin(), refs->end(), [&](const std::string& ref) {
                           return SameRgb(image, QImage(QString::fromStdString((suite / ref).string())));
                       });
    f.matched += match;
    if (good && !match)
        ++f.failed;
    return match ? kMatches : refs ? "loaded, DIFFERS from reference" : "loaded, no reference";
}

constexpr const char* kBaselineHeader =
    "# bmpsuite_check: per file, - and the outcome. The check fails when an outcome changes,\n"
    "# except to a match. Rewrite it on purpose when the decoder improves: make conformance-baseline\n";

}   // namespace

int main(int argc, char** argv)
{
    std::string baselinePath, writePath;
    const bool argsOk =
        argc == 2 ||
        (argc == 4 && (std::string(argv[2]) == "--baseline" || std::string(argv[2]) == "--write-baseline"));
    if (!argsOk) {
        std::fprintf(stderr, "usage: %s <corpus root> [--baseline FILE | --write-baseline FILE]\n", argv[0]);
        return 2;
    }
    if (argc == 4)
        (std::string(argv[2]) == "--baseline" ? baselinePath : writePath) = argv[3];
    const fs::path suite = fs::path(argv[1]) / "bmpsuite";
    if (!fs::is_directory(suite)) {
        PrintNoCorpus("bmpsuite", argv[1]);
        return 77;
    }
    const Baseline baseline = baselinePath.empty() ? Baseline() : ReadBaseline(baselinePath);
    if (!baselinePath.empty() && baseline.empty()) {
        std::fprintf(stderr, "no baseline in %s\n", baselinePath.c_str());
        return 1;
    }
    const auto refs = ReadReferences(suite / "MANIFEST.md");
    Baseline now;
    int worse = 0;
    bool ok = true;
    for (const char* group : {"g", "q", "b"}) {
        Figures f;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(suite / group))
            if (entry.path().extension() == ".bmp")
                names.push_back(std::string(group) + "/" + entry.path().filename().string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const auto it = refs.find(name);
            const BaselineEntry result{std::nullopt, CheckFile(suite, name, it == refs.end() ? nullptr : &it->second,
                                                               std::string(group) == "g", f)};
            now[name] = result;
            const Verdict v = baselinePath.empty() ? Verdict::Same : Judge(baseline, name, result, kMatches);
            worse += v == Verdict::Worse;
            std::printf("  %-28s %s%s\n", name.c_str(), result.outcome.c_str(), VerdictText(v));
        }
        std::printf("%s/: %d files, %d loaded, %d refused with a message, %d match a reference, %d failures\n", group,
                    f.files, f.loaded, f.refused, f.matched, f.failed);
        if (f.failed)
            ok = false;
    }
    if (!writePath.empty() && !WriteBaseline(writePath, now, kBaselineHeader)) {
        std::fprintf(stderr, "could not write %s\n", writePath.c_str());
        return 1;
    }
    if (worse)
        std::printf("%d file(s) worse than the baseline\n", worse);
    ok = ok && worse == 0;
    std::printf(ok ? "bmpsuite: PASS\n" : "bmpsuite: FAIL\n");
    return ok ? 0 : 1;
}
