// "Blanda": the window moves the sixteen texts into the mix and its results out.
#include <QLineEdit>

#include "app/mainform.h"
#include "colour/numbertext.h"
#include "mixer/mix.h"

// Reads all sixteen texts before writing anything, then shows each colour's code, swatch and hex,
// then the mix. The texts go to Mix as typed; no number is checked here.
void TForm1::Button1Click()
{
    MixFields fields;
    // The inputs lie in four blocks of four fields: k = 0 reads fields 1, 5, 9 and 13, k = 3 reads
    // 4, 8, 12 and 16.
    for (std::size_t k = 0; k < 4; ++k) {
        const int n = static_cast<int>(k) + 1;
        fields.parts[k] = Edit(n)->text().toStdString();
        fields.blue[k] = Edit(4 + n)->text().toStdString();
        fields.green[k] = Edit(8 + n)->text().toStdString();
        fields.red[k] = Edit(12 + n)->text().toStdString();
    }
    const MixResult mix = Mix(fields);
    // The results follow the same pattern: codes in 17 to 20, colours in 21 to 24, hex in 25 to
    // 28.
    for (int k = 0; k < 4; ++k)
        SetFieldText(17 + k, QString::fromStdString(IntText(mix.codes[static_cast<std::size_t>(k)])));
    for (int k = 0; k < 4; ++k)
        ShowFieldColour(Edit(21 + k), mix.codes[static_cast<std::size_t>(k)]);
    for (int k = 0; k < 4; ++k)
        SetFieldText(25 + k, QString::fromStdString(Hex6(mix.codes[static_cast<std::size_t>(k)])));
    ShowFieldColour(Edit(29), mix.code);
    SetLabelColour(23, mix.code);
    ShowFieldColour(Edit(35), mix.code);
    SetFieldText(30, QString::fromStdString(IntText(mix.code)));
    SetFieldText(31, QString::fromStdString(Hex6(mix.code)));
    SetFieldText(32, QString::fromStdString(IntText(mix.blue)));
    SetFieldText(33, QString::fromStdString(IntText(mix.green)));
    SetFieldText(34, QString::fromStdString(IntText(mix.red)));
    Edit(45)->setFocus();
}
