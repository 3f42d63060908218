// bloodsugar/samplespresenter.h — what the blood-sugar comparison does to the
// window: "Färgprover" shows the row fields and the swatches, asks for the
// table and shows it on the swatches; a swatch click shows its row; U and D
// show the four estimates of the last reading. No Qt here.
#pragma once

#include <optional>
#include <string>

#include "bloodsugar/samplesmodel.h"
#include "view/toolview.h"

class SamplesPresenter {
public:
    explicit SamplesPresenter(ToolView& view) : view_(view) { }

    // The window's first activation: hidden, and the table named burk.tab.
    void Activate() { model_.Activate(); }

    // "Blodsocker" > "Färgprover", once started. The fields and swatches show
    // before the dialog asks, whatever it answers; Cancel keeps the preset
    // name, and the table of the name is then read (an unusable one shows the
    // error box, and the swatches keep what they showed).
    void blodcolClick();
    // Label3Click .. Label22Click: the row's colour and sugar level in the row fields.
    void SampleSwatchClick(int row);
    // After the reader's step of an estimate key (U or D, as the step
    // decided): the four estimates of `reading` over that series, while the
    // samples show. Other keys (nullopt) do nothing.
    void EstimateKeys(std::optional<EstimateSeries> series, ChannelTriple reading);

    const SamplesModel& Model() const { return model_; }
    SamplesModel& Model() { return model_; }

private:
    ToolView& view_;
    SamplesModel model_;   // the table's file name in UTF-8, as KeptFileName keeps it
};
