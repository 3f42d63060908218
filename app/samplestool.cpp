/*
 * Puts what the sample model holds into the window's numbered controls. The menu command shows the
 * fields and swatches, takes a file name, loads the table and paints one swatch per row; a swatch
 * click then reads that table back by row. The estimate goes the other way: a key and the reader's
 * last reading go in, and a list of texts comes out for the estimate fields.
 */
#include "app/samplestool.h"

#include <QFileDialog>
#include <QMimeDatabase>

#include "app/controlnumbers.h"
#include "app/filedialogfit.h"
#include "app/formcontrols.h"
#include "colour/numbertext.h"
#include "reader/keystep.h"

void SamplesTool::Activate()
{
    model_.Activate();
}

QString SamplesTool::ChooseTableFile(const QString& preset)
{
    if (tableDialogHook)
        return tableDialogHook(preset);
    return RunTableDialog(controls_.Window(), preset);
}

QString RunTableDialog(QWidget* parent, const QString& preset)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectFile(preset);
    // The table is a text file; the list shows every kind of file.
    const QMimeDatabase mimes;
    OpenLargeEnough(dialog, {mimes.mimeTypeForName(QStringLiteral("text/plain")), mimes.mimeTypeForFile(preset)});
    // An accepted dialog with nothing selected counts as Cancel; this also keeps constFirst from
    // being called on an empty list.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return preset;
}

void SamplesTool::blodcolClick()
{
    model_.Show();
    for (int n = kSampleField; n <= kSampleSugarField; ++n)
        controls_.ShowEdit(n);
    for (int n = kFirstSampleSwatch; n <= kLastSampleSwatch; ++n)
        controls_.SetLabelVisible(n, true);
    controls_.UpdateExtent();

    // OK or Cancel is not consulted: after Cancel the name is the preset one.
    model_.SetTableFileName(Cut250(ChooseTableFile(QString::fromStdString(model_.TableFileName()))).toStdString());

    // If Load throws, the loop is not reached and the swatches keep their captions and colours.
    controls_.Guarded([&] {
        model_.Load();
        for (int row = 1; row <= kSampleRows; ++row) {
            const SamplesModel::Swatch swatch = model_.SwatchOf(row, controls_.DecimalSeparator());
            controls_.SetLabelCaption(SampleSwatch(row), QString::fromStdString(swatch.caption));
            controls_.SetLabelColour(SampleSwatch(row), swatch.colour);
        }
    });
}

void SamplesTool::SampleSwatchClick(int row)
{
    // Rows count from 1, so row 1 is element 0. The row is not checked here and must lie in 1 to
    // kSampleRows.
    const SampleRow& r = model_.Table()[static_cast<std::size_t>(row - 1)];
    controls_.ShowChannels(kSampleField, r.Blue, r.Green, r.Red);
    controls_.SetFieldText(kSampleSugarField,
                           QString::fromStdString(model_.SugarText(row, controls_.DecimalSeparator())));
}

void SamplesTool::EstimateKeys(char32_t key, ChannelTriple reading)
{
    const char32_t estimate = EstimateKey(key);
    // Leaving before the loop keeps other keys from bringing up the estimate fields.
    if (estimate == 0)
        return;
    for (std::size_t i = 0; i < kEstimateCount; ++i)
        controls_.ShowEdit(kEstimateField + static_cast<int>(i));
    controls_.UpdateExtent();
    const auto texts = model_.Estimate(estimate, reading, controls_.DecimalSeparator());
    for (std::size_t i = 0; i < kEstimateCount; ++i)
        controls_.SetFieldText(kEstimateField + static_cast<int>(i), QString::fromStdString(texts[i]));
}
