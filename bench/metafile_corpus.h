// bench/metafile_corpus.h — what the two metafile benchmarks share: where the
// corpus lies, its file list, reading a file, the natural size from a header,
// and a reporter that adds the median and the worst per-file time at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QSize>

#include <unistd.h>

namespace metafilebench {

namespace fs = std::filesystem;

// The corpus folder: the first argument left after Google Benchmark took its
// own, else KK_METAFILE_CORPUS, else the shared folder beside the repository.
inline fs::path CorpusDir(int argc, char** argv, const char* sourceDir)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            return argv[i];
    if (const char* env = std::getenv("KK_METAFILE_CORPUS"); env && *env)
        return env;
    return fs::path(sourceDir) / ".." / "shared" / "corpus" / "metafile";
}

// The files of the given subfolders (emf, wmf) in name order; a missing
// subfolder gives none.
inline std::vector<fs::path> CorpusFiles(const fs::path& dir, const std::vector<std::string>& subdirs)
{
    std::vector<fs::path> files;
    for (const auto& sub : subdirs) {
        std::error_code ec;
        std::vector<fs::path> here;
        for (const auto& entry : fs::directory_iterator(dir / sub, ec))
            if (entry.is_regular_file())
                here.push_back(entry.path());
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    return files;
}

// The benchmark's name for a file: its subfolder and name, as in the manifest.
inline std::string ShortName(const fs::path& file)
{
    return (file.parent_path().filename() / file.filename()).string();
}

inline std::vector<std::uint8_t> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? std::size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

inline std::int32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::int32_t(std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
                        std::uint32_t(b[at + 3]) << 24);
}

// An enhanced metafile's frame (hundredths of a millimetre, bytes 24..40) at
// 96 dpi, rounded as MulDiv rounds; nothing when the bytes are no such file.
inline std::optional<QSize> EmfNaturalSize(const std::vector<std::uint8_t>& b)
{
    if (b.size() <= 100 || Get32(b, 0) != 1 || std::uint32_t(Get32(b, 40)) != 0x464D4520u)
        return std::nullopt;
    const auto mulDiv = [](std::int64_t v) {
        const std::int64_t n = v * 96;
        return int(n >= 0 ? (n + 1270) / 2540 : -((-n + 1270) / 2540));
    };
    const int w = mulDiv(std::int64_t(Get32(b, 32)) - Get32(b, 24));
    const int h = mulDiv(std::int64_t(Get32(b, 36)) - Get32(b, 28));
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return QSize(w, h);
}

// Console output as usual, then one line per name prefix with the median and
// the worst per-file time over the benchmarks whose name starts with it and
// that ran without error. With repetitions a file counts once, at the median
// of its repetitions. Wall-clock time leads; processor time is given beside
// it because the machine may be shared.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as Google Benchmark's own console output does.
    explicit MedianReporter(std::vector<std::string> prefixes)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular), prefixes_(std::move(prefixes))
    { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.error_occurred)
                failed_.insert(run.run_name.function_name);
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                ms_[run.run_name.function_name].push_back(run.real_accumulated_time * 1e3 / double(run.iterations));
                cpuMs_[run.run_name.function_name].push_back(run.cpu_accumulated_time * 1e3 / double(run.iterations));
            }
    }

    void PrintSummary() const
    {
        for (const std::string& prefix : prefixes_) {
            std::vector<double> perFile, perFileCpu;
            for (const auto& [name, times] : ms_)
                if (name.rfind(prefix, 0) == 0) {
                    perFile.push_back(Median(times));
                    perFileCpu.push_back(Median(cpuMs_.at(name)));
                }
            if (perFile.empty())
                continue;
            std::printf("%s %zu files: median %.3f ms per file, worst %.3f ms (processor time: median %.3f ms, "
                        "worst %.3f ms)\n",
                        prefix.c_str(), perFile.size(), Median(perFile),
                        *std::max_element(perFile.begin(), perFile.end()), Median(perFileCpu),
                        *std::max_element(perFileCpu.begin(), perFileCpu.end()));
        }
    }

    // A benchmark's wall-clock and processor time in milliseconds per run, at
    // the median of its repetitions; nothing when it did not run or failed.
    std::optional<std::pair<double, double>> FileTime(const std::string& name) const
    {
        const auto it = ms_.find(name);
        if (it == ms_.end())
            return std::nullopt;
        return std::make_pair(Median(it->second), Median(cpuMs_.at(name)));
    }

    bool Failed(const std::string& name) const { return failed_.count(name) != 0; }

private:
    static double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::vector<std::string> prefixes_;
    std::map<std::string, std::vector<double>> ms_;
    std::map<std::string, std::vector<double>> cpuMs_;
    std::set<std::string> failed_;
};

}   // namespace metafilebench
