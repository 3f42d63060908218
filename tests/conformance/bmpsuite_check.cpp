// Checks the bitmap decoder against the BMP Suite: every file of g/ must load
// and match one of its reference renderings pixel for pixel; every file of q/
// and b/ must either load or fail with one of the bitmap messages. Files of q/
// that load are also compared with their references, for information only.
//
// Usage: bmpsuite_check <corpus root>   (reads <root>/bmpsuite)
// Exit status: 0 when all of g/ matches and nothing failed otherwise.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus root>\n", argv[0]);
        return 2;
    }
    const fs::path suite = fs::path(argv[1]) / "bmpsuite";
    if (!fs::is_directory(suite)) {
        std::fprintf(stderr, "no bmpsuite folder in %s\n", argv[1]);
        return 2;
    }
    const auto refs = ReadReferences(suite / "MANIFEST.md");
    bool ok = true;
    for (const char* group : {"g", "q", "b"}) {
        Figures f;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(suite / group))
            if (entry.path().extension() == ".bmp")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            const std::string name = std::string(group) + "/" + path.filename().string();
            ++f.files;
            QImage image;
            std::string outcome;
            try {
                image = DecodeBmp(ReadFile(path));
                ++f.loaded;
            } catch (const FileError& e) {
                const std::string msg = e.what();
                if (msg == kBitmapNotValid || msg == kStreamReadError) {
                    ++f.refused;
                    outcome = "refused: " + msg;
                } else {
                    ++f.failed;
                    outcome = "WRONG MESSAGE: " + msg;
                }
            } catch (const std::exception& e) {
                ++f.failed;
                outcome = std::string("EXCEPTION: ") + e.what();
            }
            if (outcome.empty()) {
                bool match = false;
                const auto it = refs.find(name);
                if (it != refs.end())
                    for (const auto& ref : it->second)
                        if (!match && SameRgb(image, QImage(QString::fromStdString((suite / ref).string()))))
                            match = true;
                if (match)
                    ++f.matched;
                outcome = match ? "loaded, matches reference"
                          : it == refs.end() ? "loaded, no reference"
                                             : "loaded, DIFFERS from reference";
                if (std::string(group) == "g" && !match)
                    ++f.failed;
            } else if (std::string(group) == "g") {
                ++f.failed;
            }
            std::printf("  %-28s %dx%d  %s\n", name.c_str(), image.width(), image.height(), outcome.c_str());
        }
        std::printf("%s/: %d files, %d loaded, %d refused with a message, %d match a reference, %d failures\n",
                    group, f.files, f.loaded, f.refused, f.matched, f.failed);
        if (f.failed)
            ok = false;
    }
    std::printf(ok ? "bmpsuite: PASS\n" : "bmpsuite: FAIL\n");
    return ok ? 0 : 1;
}
