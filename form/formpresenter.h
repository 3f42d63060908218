// form/formpresenter.h — the window's tools together, without widgets: the
// reader, the mixer, the samples, the swatch drag, the help boxes and the
// start screen, each a presenter of the one ToolView, and the handlers that
// several of them take part in. The window hands every input here, an item's
// pointer event straight to the tool that PointerRules names, and does
// nothing else of its own.
#pragma once

#include <string>

#include "bloodsugar/samplespresenter.h"
#include "form/helpboxes.h"
#include "form/startrules.h"
#include "form/startscreen.h"
#include "form/swatchdrag.h"
#include "mixer/mixerpresenter.h"
#include "reader/reader.h"
#include "view/toolview.h"

class FormPresenter {
public:
    // `pictureName` names the picture that Start shows (the program's
    // argument); `wayland` tells when the restored bounds are set (FirstRestore).
    FormPresenter(ToolView& view, const std::string& pictureName, bool wayland);

    ReaderPresenter& Reader() { return reader_; }
    const ReaderPresenter& Reader() const { return reader_; }
    SamplesPresenter& Samples() { return samples_; }
    const SamplesPresenter& Samples() const { return samples_; }
    MixerPresenter& Mixer() { return mixer_; }
    SwatchDrag& Drag() { return drag_; }
    const SwatchDrag& Drag() const { return drag_; }
    HelpBoxes& Help() { return help_; }
    const StartScreen& Start() const { return start_; }

    // The window's first activation: the tools' defaults, then the start screen.
    void FormActivate();
    // Start: the start screen gives way, then the start picture loads and the
    // key field takes the focus (an unusable picture shows the error box and
    // leaves the focus with the window).
    void Button4Click();
    // "Hämta" > "Bild" and "Blodsocker" > "Färgprover": the reminder before
    // Start, the reader's and the samples' after it.
    void Bild1Click();
    void blodcolClick();
    // A key of the key field: the reader's step, then the estimate keys.
    void Edit45KeyPress(char32_t key);
    // A help box's menu item, and the click that closes it.
    void ShowHelpBox(int box) { help_.ShowHelpBox(box); }
    void MemoClick(int box);
    // A change of the window's state: true when it is to take its restored
    // bounds now (FirstRestore).
    bool FirstRestoreNow(bool wasMaximised, bool nowNormal)
    {
        return firstRestore_.TakeBounds(wasMaximised, nowNormal);
    }

private:
    ToolView& view_;
    MixerPresenter mixer_;
    ReaderPresenter reader_;
    SamplesPresenter samples_;
    SwatchDrag drag_;
    HelpBoxes help_;
    StartScreen start_;
    FirstRestore firstRestore_;
};
