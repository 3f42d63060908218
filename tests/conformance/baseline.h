// tests/conformance/baseline.h — the per-file record of how a corpus fares,
// kept in the repository so that a check fails when any file gets worse.
//
// One line per file: its name, a score or "-", and the outcome text (the rest
// of the line). A score is the percentage of pixels that differ from the
// reference, printed with two decimals; lower is better. Lines starting with
// '#' are comments. The record is rewritten only on purpose (`--write-baseline`),
// when a drawing improves or the corpus changes.
#pragma once

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

struct BaselineEntry {
    std::optional<double> score;   // percent, two decimals
    std::string outcome;
};

using Baseline = std::map<std::string, BaselineEntry>;

// The skip notice of a checker whose corpus folder is not there: where it
// looked and how to give it a corpus.
inline void PrintNoCorpus(const char* folder, const char* root)
{
    std::printf("skipped: no %s folder in the corpus at %s; give a corpus with CORPUS=<folder> (or KK_CORPUS in "
                "the environment) to make, or -DKK_CORPUS=<folder> to cmake\n",
                folder, root);
}

inline double RoundScore(double percent)
{
    return std::round(percent * 100.0) / 100.0;
}

inline Baseline ReadBaseline(const std::string& path)
{
    Baseline out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, score;
        fields >> name >> score;
        BaselineEntry e;
        if (score != "-")
            e.score = std::stod(score);
        std::getline(fields >> std::ws, e.outcome);
        out[name] = e;
    }
    return out;
}

inline bool WriteBaseline(const std::string& path, const Baseline& entries, const char* header)
{
    std::ofstream out(path);
    out << header;
    for (const auto& [name, e] : entries) {
        char score[32] = "-";
        if (e.score)
            std::snprintf(score, sizeof score, "%.2f", *e.score);
        out << name << ' ' << score << ' ' << e.outcome << '\n';
    }
    return bool(out);
}

enum class Verdict { Same, Better, Worse, New };

// A file is worse when its outcome changed (unless `better` names the new
// outcome as an improvement) or its score rose; better when its score fell.
inline Verdict Judge(const Baseline& baseline, const std::string& name, const BaselineEntry& now,
                     const std::string& better = {})
{
    const auto it = baseline.find(name);
    if (it == baseline.end())
        return Verdict::New;
    const BaselineEntry& was = it->second;
    if (was.outcome != now.outcome)
        return !better.empty() && now.outcome == better ? Verdict::Better : Verdict::Worse;
    if (was.score.has_value() != now.score.has_value())
        return Verdict::Worse;
    if (!now.score)
        return Verdict::Same;
    const double a = RoundScore(*was.score), b = RoundScore(*now.score);
    return b > a ? Verdict::Worse : b < a ? Verdict::Better : Verdict::Same;
}

inline const char* VerdictText(Verdict v)
{
    switch (v) {
    case Verdict::Same: return "";
    case Verdict::Better: return "  BETTER than the baseline";
    case Verdict::Worse: return "  WORSE than the baseline";
    case Verdict::New: return "  not in the baseline";
    }
    return "";
}
