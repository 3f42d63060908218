#include "app/samplestool.h"

#include <QFileDialog>
#include <QLineEdit>

#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "colour/numbertext.h"
#include "reader/keystep.h"

namespace {

// The caption prefix of each row's swatch.
constexpr const char* kSwatchPrefix[kSampleRows] = {"    u", "    u", "    u", "    u", "    u", "   u", "   u",
                                                    "    u", "    u", "    u", "    d", "    d", "   d", "   d",
                                                    "    d", "    d", "    d", "    d", "   d",  "   d"};

}   // namespace

void SamplesTool::Activate()
{
    shown_ = false;
    tableFileName_ = "burk.tab";
}

QString SamplesTool::ChooseTableFile(const QString& preset)
{
    if (tableDialogHook)
        return tableDialogHook(preset);
    QFileDialog dialog(controls_.Window());
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectFile(preset);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return preset;
}

void SamplesTool::blodcolClick()
{
    shown_ = true;
    for (int n = kSampleField; n <= kSampleSugarField; ++n)
        controls_.Edit(n)->show();
    for (int n = kFirstSampleSwatch; n <= kLastSampleSwatch; ++n)
        controls_.SetLabelVisible(n, true);
    controls_.UpdateExtent();

    // OK or Cancel is not consulted: after Cancel the name is the preset one.
    tableFileName_ = Cut250(ChooseTableFile(QString::fromStdString(tableFileName_))).toStdString();

    controls_.Guarded([&] {
        fetchc(tableFileName_, table_);
        for (int row = 1; row <= kSampleRows; ++row) {
            const SampleRow& r = table_[static_cast<std::size_t>(row - 1)];
            const std::string sugar = Fixed1(SugarTenth(r.Sugar10), controls_.DecimalSeparator());
            controls_.SetLabelCaption(SampleSwatch(row),
                                      QString::fromUtf8(kSwatchPrefix[row - 1]) + QString::fromStdString(sugar));
            controls_.SetLabelColour(SampleSwatch(row), ColourCode(r.Blue, r.Green, r.Red));
        }
    });
}

void SamplesTool::SampleSwatchClick(int row)
{
    const SampleRow& r = table_[static_cast<std::size_t>(row - 1)];
    controls_.ShowChannels(kSampleField, r.Blue, r.Green, r.Red);
    controls_.SetFieldText(kSampleSugarField,
                           QString::fromStdString(Fixed1(SugarTenth(r.Sugar10), controls_.DecimalSeparator())));
}

void SamplesTool::EstimateKeys(char32_t key, ChannelTriple reading)
{
    const char32_t estimate = EstimateKey(key);
    if (estimate == 0)
        return;
    for (int n = kEstimateField; n < kEstimateField + 4; ++n)
        controls_.Edit(n)->show();
    controls_.UpdateExtent();
    const std::array<long double, 4> sugar =
        ipol_.EstimateSugar(table_, reading.blue, reading.green, reading.red, estimate == 'U' ? 0 : 10);
    for (int i = 0; i < 4; ++i)
        controls_.SetFieldText(kEstimateField + i, QString::fromStdString(Fixed1(sugar[static_cast<std::size_t>(i)],
                                                                                 controls_.DecimalSeparator())));
}
