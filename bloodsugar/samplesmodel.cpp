/*
 * Turns table rows and channel readings into the texts and colours the window displays. SwatchOf
 * builds on SugarText, and both read the table loaded or set beforehand. Estimate runs that same
 * table through the estimator kept in ipol_, so a channel whose walk never falls can repeat a
 * level from an earlier call.
 */
#include "bloodsugar/samplesmodel.h"

#include <cstddef>

#include "colour/numbertext.h"

namespace {

// The caption of each row's swatch begins with blanks and the series' letter.
constexpr const char* kSwatchPrefix[kSampleRows] = {"    u", "    u", "    u", "    u", "    u", "   u", "   u",
                                                    "    u", "    u", "    u", "    d", "    d", "   d", "   d",
                                                    "    d", "    d", "    d", "    d", "   d",  "   d"};

}   // namespace

// The table and the kept estimate stay as they are; the name alone reads nothing until Load.
void SamplesModel::Activate()
{
    shown_ = false;
    tableFileName_ = "burk.tab";
}

std::string SamplesModel::SugarText(int row, const std::string& decimalSeparator) const
{
    // The row counts from 1 and is not range-checked here: 1 to kSampleRows map to indices 0 to
    // kSampleRows - 1.
    return Fixed1(SugarTenth(table_[static_cast<std::size_t>(row - 1)].Sugar10), decimalSeparator);
}

SamplesModel::Swatch SamplesModel::SwatchOf(int row, const std::string& decimalSeparator) const
{
    const SampleRow& r = table_[static_cast<std::size_t>(row - 1)];
    return {kSwatchPrefix[row - 1] + SugarText(row, decimalSeparator), ColourCode(r.Blue, r.Green, r.Red)};
}

std::array<std::string, kEstimateCount> SamplesModel::Estimate(EstimateSeries series, ChannelTriple reading,
                                                               const std::string& decimalSeparator)
{
    const Estimates sugar = ipol_.EstimateSugar(table_, reading.blue, reading.green, reading.red, SeriesOffset(series));
    std::array<std::string, kEstimateCount> texts;
    for (std::size_t i = 0; i < kEstimateCount; ++i)
        texts[i] = Fixed1(sugar[i], decimalSeparator);
    return texts;
}
