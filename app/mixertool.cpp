/*
 * Carries the mixer's data between the window's fields and the calculation. A mix gathers parts,
 * blue, green and red for four colours as text, passes them to Mix in one piece and spreads the
 * result over the fields and the test swatch. A reading can fill in one colour's blue, green and
 * red beforehand; it waits there until the next mix. Nothing is kept between calls: the fields
 * themselves are the state.
 */
#include "app/mixertool.h"

#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "colour/numbertext.h"
#include "mixer/mix.h"

void MixerTool::Button1Click()
{
    MixFields fields;
    auto text = [&](int field) { return controls_.FieldText(field).toStdString(); };
    // The arrays count from 0 but the field functions from 1, hence k = i + 1; the code lambda
    // below turns k back into an index.
    for (std::size_t i = 0; i < 4; ++i) {
        const int k = static_cast<int>(i) + 1;
        fields.parts[i] = text(MixPartsField(k));
        fields.blue[i] = text(MixBlueField(k));
        fields.green[i] = text(MixGreenField(k));
        fields.red[i] = text(MixRedField(k));
    }
    const MixResult mix = Mix(fields);
    auto code = [&](int k) { return mix.codes[static_cast<std::size_t>(k - 1)]; };
    for (int k = 1; k <= 4; ++k)
        controls_.SetFieldText(MixCodeField(k), QString::fromStdString(IntText(code(k))));
    for (int k = 1; k <= 4; ++k)
        controls_.ShowFieldColour(MixColourField(k), code(k));
    for (int k = 1; k <= 4; ++k)
        controls_.SetFieldText(MixHexField(k), QString::fromStdString(Hex6(code(k))));
    controls_.ShowFieldColour(kMixColourStrip, mix.code);
    controls_.SetLabelColour(kTestSwatch, mix.code);
    controls_.ShowFieldColour(kMixColourBox, mix.code);
    controls_.SetFieldText(kMixCodeField, QString::fromStdString(IntText(mix.code)));
    controls_.SetFieldText(kMixHexField, QString::fromStdString(Hex6(mix.code)));
    controls_.SetFieldText(kMixedBlueField, QString::fromStdString(IntText(mix.blue)));
    controls_.SetFieldText(kMixedGreenField, QString::fromStdString(IntText(mix.green)));
    controls_.SetFieldText(kMixedRedField, QString::fromStdString(IntText(mix.red)));
    // Last, so that the user can go on in the key field at once.
    controls_.FocusEdit(kKeyField);
}

// `colour` is 1 to 4, as in the loops above, and is not checked here. The parts are left alone and
// nothing is mixed.
void MixerTool::TakeReading(int colour, const QString& blue, const QString& green, const QString& red)
{
    controls_.SetFieldText(MixBlueField(colour), blue);
    controls_.SetFieldText(MixGreenField(colour), green);
    controls_.SetFieldText(MixRedField(colour), red);
}
