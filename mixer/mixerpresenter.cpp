/*
 * Moves texts between the mixer's fields and the calculation in Mix. A mix gathers all four rows
 * before anything is computed, then writes the row results, the overall colour and the mixed
 * channels back through the view. Taking a reading skips the calculation and copies texts straight
 * across. Both paths end by focusing the key field.
 */
#include "mixer/mixerpresenter.h"

#include "colour/numbertext.h"
#include "mixer/mix.h"
#include "view/controls.h"

void MixerPresenter::Button1Click()
{
    MixFields fields;
    for (std::size_t i = 0; i < 4; ++i) {
        // Field lookups count rows from 1, the arrays from 0.
        const int k = static_cast<int>(i) + 1;
        fields.parts[i] = view_.FieldText(MixPartsField(k));
        fields.blue[i] = view_.FieldText(MixBlueField(k));
        fields.green[i] = view_.FieldText(MixGreenField(k));
        fields.red[i] = view_.FieldText(MixRedField(k));
    }
    const MixResult mix = Mix(fields);
    auto code = [&](int k) { return mix.codes[static_cast<std::size_t>(k - 1)]; };
    for (int k = 1; k <= 4; ++k)
        view_.SetFieldText(MixCodeField(k), IntText(code(k)));
    for (int k = 1; k <= 4; ++k)
        view_.SetFieldColour(MixColourField(k), code(k));
    for (int k = 1; k <= 4; ++k)
        view_.SetFieldText(MixHexField(k), Hex6(code(k)));
    view_.SetFieldColour(kMixColourStrip, mix.code);
    view_.SetItemColour(kTestSwatch, mix.code);
    view_.SetFieldColour(kMixColourBox, mix.code);
    view_.SetFieldText(kMixCodeField, IntText(mix.code));
    view_.SetFieldText(kMixHexField, Hex6(mix.code));
    view_.SetFieldText(kMixedBlueField, IntText(mix.blue));
    view_.SetFieldText(kMixedGreenField, IntText(mix.green));
    view_.SetFieldText(kMixedRedField, IntText(mix.red));
    view_.Focus(Field(kKeyField));
}

// The row's parts text is left alone, so its weight in the next mix stays as typed.
void MixerPresenter::TakeReading(int colour)
{
    view_.SetFieldText(MixBlueField(colour), view_.FieldText(ReadingField(kBlueOf)));
    view_.SetFieldText(MixGreenField(colour), view_.FieldText(ReadingField(kGreenOf)));
    view_.SetFieldText(MixRedField(colour), view_.FieldText(ReadingField(kRedOf)));
    view_.Focus(Field(kKeyField));
}
