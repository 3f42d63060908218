// app/samplestool.h — the blood-sugar comparison: "Färgprover" reads the
// sample table and shows it as twenty swatches, a swatch click shows its row,
// and the reader's U and D keys estimate the sugar level of the last reading.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QString>

#include "bloodsugar/samplesmodel.h"
#include "colour/colourcode.h"

class FormControls;
class QWidget;

// Runs the table dialog ("OpenDialog1") with the file name preset: the chosen
// full path, or the preset name on Cancel.
QString RunTableDialog(QWidget* parent, const QString& preset);

class SamplesTool {
public:
    explicit SamplesTool(FormControls& controls) : controls_(controls) { }

    // The window's first activation: hidden, and the table named burk.tab.
    void Activate();

    void blodcolClick();               // "Blodsocker" > "Färgprover", once started
    void SampleSwatchClick(int row);   // Label3Click .. Label22Click
    // The U and D keys of the estimate, after the reader's step; other keys do nothing.
    void EstimateKeys(char32_t key, ChannelTriple reading);

    bool Shown() const { return model_.Shown(); }
    const SampleTable& Table() const { return model_.Table(); }
    const std::string& TableFileName() const { return model_.TableFileName(); }
    void SetTableFileName(std::string name) { model_.SetTableFileName(std::move(name)); }

    // Where tests stand in for the table dialog: it returns the chosen name,
    // or the preset one for Cancel.
    std::function<QString(const QString& preset)> tableDialogHook;

private:
    QString ChooseTableFile(const QString& preset);

    FormControls& controls_;
    SamplesModel model_;   // the table's file name in UTF-8, at most 250 characters
};
