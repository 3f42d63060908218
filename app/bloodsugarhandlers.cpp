// The blood-sugar tool in the window: "Färgprover", the sample swatches' clicks
// and the estimate keys U and D.
#include <QFileDialog>
#include <QLineEdit>

#include "app/mainform.h"
#include "bloodsugar/ffetchc.h"
#include "bloodsugar/iipol.h"
#include "colour/colourcode.h"
#include "colour/numbertext.h"

namespace {

// The caption prefix of each row's swatch, as the design has them.
const char* const kSwatchPrefix[20] = {
    "    u", "    u", "    u", "    u", "    u", "   u", "   u", "    u", "    u", "    u",
    "    d", "    d", "   d",  "   d",  "    d", "    d", "    d", "    d", "   d",  "   d"};

}  // namespace

// Shows the sample fields and swatches, asks for a table file, then loads it and gives each swatch
// its row's caption and colour. Positions are left alone, so a swatch that was dragged stays where
// it lies.
void TForm1::blodcolClick()
{
    if (NotStarted) {
        StartReminder();
        return;
    }
    SamplesShown = true;
    for (int n = 46; n <= 51; ++n)
        Edit(n)->show();
    for (int n = 3; n <= 22; ++n)
        SetLabelVisible(n, true);
    // Must follow the shows above: the scroll ranges and the surface's list of controls are worked
    // out from what is visible now.
    client_->UpdateExtent();

    // OK or Cancel is not consulted: after Cancel the name is the preset one.
    const QString preset = QString::fromStdString(TableFileName);
    QString chosen = preset;
    if (tableDialogHook) {
        chosen = tableDialogHook(preset);
    } else {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("OpenDialog1"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // AnyFile accepts a name that does not exist, so a missing table is reported by the load,
        // not by the dialog.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.selectFile(preset);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // Set before fetchc, which takes no argument; the name is also the preset the next time.
    TableFileName = Cut250(chosen).toStdString();

    // If fetchc fails, the loop is skipped and the swatches keep their former captions and
    // colours.
    Guarded([&] {
        fetchc();
        for (int row = 1; row <= 20; ++row) {
            const SampleRow& r = SampleTable[static_cast<std::size_t>(row - 1)];
            // Rows count from 1 and their labels from 3, so row 1 is Label3 and row 20 is Label22.
            SetLabelCaption(row + 2, QString::fromUtf8(kSwatchPrefix[row - 1]) +
                                         QString::fromStdString(Fixed1(SugarTenth(r.Sugar10), DecimalSeparator())));
            SetLabelColour(row + 2, ColourCode(r.Blue, r.Green, r.Red));
        }
    });
}

// The row must be 1 to 20; ItemClicked ensures it by passing item - 2 for items 3 to 22 only.
void TForm1::SampleSwatchClick(int row)
{
    const SampleRow& r = SampleTable[static_cast<std::size_t>(row - 1)];
    // Fills Edit46 to Edit50 with the channels, sum and ratio; with red 0 the ratio field keeps
    // its old text.
    ShowChannels(46, r.Blue, r.Green, r.Red);
    SetFieldText(51, QString::fromStdString(Fixed1(SugarTenth(r.Sugar10), DecimalSeparator())));
}

void TForm1::EstimateKeys(char32_t key)
{
    // Folds small letters to capitals by their code distance: 'u' is 117, and 117 - 32 = 85 is
    // 'U'.
    const char32_t upper = (key >= 'a' && key <= 'z') ? key - 32 : key;
    if (upper != 'U' && upper != 'D')
        return;
    for (int n = 52; n <= 55; ++n)
        Edit(n)->show();
    client_->UpdateExtent();
    // The last argument is how many rows to skip: U uses rows 1 to 10, D rows 11 to 20, matching
    // the u and d captions.
    const std::array<long double, 4> sugar = EstimateSugar(ReadBlue, ReadGreen, ReadRed, upper == 'U' ? 0 : 10);
    for (int i = 0; i < 4; ++i)
        SetFieldText(52 + i, QString::fromStdString(Fixed1(sugar[static_cast<std::size_t>(i)], DecimalSeparator())));
}
