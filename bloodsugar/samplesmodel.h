// bloodsugar/samplesmodel.h — the blood-sugar comparison without a window: the
// sample table and the name of its file, whether the table is shown, what each
// of its twenty swatches shows, the texts of a clicked swatch's row, and the
// four estimates of the U and D keys. The window shows what these return. No
// Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bloodsugar/ffetchc.h"
#include "bloodsugar/iipol.h"
#include "colour/colourcode.h"

class SamplesModel {
public:
    // The window's first activation: nothing shown, and the table named burk.tab.
    void Activate();
    // "Färgprover" shows the row fields and the swatches, table or not.
    void Show() { shown_ = true; }
    bool Shown() const { return shown_; }

    const std::string& TableFileName() const { return tableFileName_; }
    void SetTableFileName(std::string name) { tableFileName_ = std::move(name); }
    // Reads the named table file into the table; a failure throws FileError,
    // and what the table held stays as the reader left it.
    void Load() { fetchc(tableFileName_, table_); }
    const SampleTable& Table() const { return table_; }
    void SetTable(const SampleTable& table) { table_ = table; }

    // What the swatch of `row` (1 .. kSampleRows) shows: its caption, the row's
    // series letter after its blanks and then the sugar level, and its colour.
    struct Swatch {
        std::string caption;
        std::int32_t colour = 0;
        bool operator==(const Swatch&) const = default;
    };
    Swatch SwatchOf(int row, const std::string& decimalSeparator) const;
    // A row's sugar level as the row field shows it.
    std::string SugarText(int row, const std::string& decimalSeparator) const;

    // The four estimates (blue, green, red, sum) over the series of an
    // estimate key for a reading, each as its field shows it; the estimator
    // keeps the last one.
    std::array<std::string, kEstimateCount> Estimate(EstimateSeries series, ChannelTriple reading,
                                                     const std::string& decimalSeparator);

private:
    SampleTable table_{};   // all zeros until a table is read
    std::string tableFileName_;
    bool shown_ = false;
    Iipol ipol_;   // keeps its estimate for as long as the window lives
};
