#include "app/mixertool.h"

#include <QLineEdit>

#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "colour/numbertext.h"
#include "mixer/mix.h"

void MixerTool::Button1Click()
{
    MixFields fields;
    for (std::size_t k = 0; k < 4; ++k) {
        const int n = static_cast<int>(k) + 1;
        fields.parts[k] = controls_.Edit(n)->text().toStdString();
        fields.blue[k] = controls_.Edit(4 + n)->text().toStdString();
        fields.green[k] = controls_.Edit(8 + n)->text().toStdString();
        fields.red[k] = controls_.Edit(12 + n)->text().toStdString();
    }
    const MixResult mix = Mix(fields);
    for (int k = 0; k < 4; ++k)
        controls_.SetFieldText(17 + k, QString::fromStdString(IntText(mix.codes[static_cast<std::size_t>(k)])));
    for (int k = 0; k < 4; ++k)
        controls_.ShowFieldColour(21 + k, mix.codes[static_cast<std::size_t>(k)]);
    for (int k = 0; k < 4; ++k)
        controls_.SetFieldText(25 + k, QString::fromStdString(Hex6(mix.codes[static_cast<std::size_t>(k)])));
    controls_.ShowFieldColour(29, mix.code);
    controls_.SetLabelColour(kTestSwatch, mix.code);
    controls_.ShowFieldColour(35, mix.code);
    controls_.SetFieldText(30, QString::fromStdString(IntText(mix.code)));
    controls_.SetFieldText(31, QString::fromStdString(Hex6(mix.code)));
    controls_.SetFieldText(32, QString::fromStdString(IntText(mix.blue)));
    controls_.SetFieldText(33, QString::fromStdString(IntText(mix.green)));
    controls_.SetFieldText(34, QString::fromStdString(IntText(mix.red)));
    controls_.Edit(kKeyField)->setFocus();
}
