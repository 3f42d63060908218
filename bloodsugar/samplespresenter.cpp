/*
 * Passes clicks and keys to the samples model and writes its answers into the window. blodcolClick
 * prepares the rest: it marks the samples as shown, which EstimateKeys tests, and loads the table
 * that swatch clicks and estimates read. The decimal separator is asked of the view at each use
 * and not kept here.
 */
#include "bloodsugar/samplespresenter.h"

#include "base/fileerror.h"
#include "colour/numbertext.h"
#include "view/controls.h"
#include "view/filenames.h"

static_assert(kSampleRows == kSampleSwatchCount, "one swatch for each row of the table");

void SamplesPresenter::blodcolClick()
{
    model_.Show();
    for (int n = kSampleField; n <= kSampleSugarField; ++n)
        view_.Show(Field(n));
    for (int n = kFirstSampleSwatch; n <= kLastSampleSwatch; ++n)
        view_.SetItemVisible(n, true);
    view_.UpdateExtent();

    const std::string preset = model_.TableFileName();
    model_.SetTableFileName(KeptFileName(view_.AskTableFile(preset).value_or(preset)));

    try {
        model_.Load();
    } catch (const FileError& e) {
        view_.ShowError(e.what());
        // By now the new name is stored and the samples count as shown, so the estimate keys work
        // even after a failed load, on whatever the table then holds.
        return;
    }
    const std::string separator = view_.DecimalSeparator();
    for (int row = 1; row <= kSampleRows; ++row) {
        const SamplesModel::Swatch swatch = model_.SwatchOf(row, separator);
        view_.SetItemCaption(SampleSwatch(row), swatch.caption);
        view_.SetItemColour(SampleSwatch(row), swatch.colour);
    }
}

void SamplesPresenter::SampleSwatchClick(int row)
{
    const SampleRow& r = model_.Table()[static_cast<std::size_t>(row - 1)];
    view_.SetFieldTexts(kSampleField, ChannelDisplay(r.Blue, r.Green, r.Red).InFieldOrder());
    view_.SetFieldText(kSampleSugarField, model_.SugarText(row, view_.DecimalSeparator()));
}

void SamplesPresenter::EstimateKeys(std::optional<EstimateSeries> series, ChannelTriple reading)
{
    if (!model_.Shown() || !series)
        return;
    for (int k = 0; k < kEstimateFields; ++k)
        view_.Show(Field(kEstimateField + k));
    view_.UpdateExtent();
    const auto texts = model_.Estimate(*series, reading, view_.DecimalSeparator());
    // The texts come as blue, green, red and sum, so kEstimateFields must not exceed
    // kEstimateCount.
    for (int k = 0; k < kEstimateFields; ++k)
        view_.SetFieldText(kEstimateField + k, texts[static_cast<std::size_t>(k)]);
}
