// mixer/mixerpresenter.h — what the four-colour mixer does to the window:
// "Blanda" reads the sixteen texts of the four colours and shows the mix's
// codes, colours and hex texts in the fields and the test swatch; "Till Nr 4"
// and "Till Nr3" copy the reading's fields into a colour's row. No Qt here.
#pragma once

#include "view/toolview.h"

class MixerPresenter {
public:
    explicit MixerPresenter(ToolView& view) : view_(view) { }

    void Button1Click();                      // "Blanda"
    void Button2Click() { TakeReading(4); }   // "Till Nr 4"
    void Button3Click() { TakeReading(3); }   // "Till Nr3"

private:
    // The reading's blue, green and red as its fields show them, typed-over
    // texts included, into colour `colour`'s row; the key field takes the focus.
    void TakeReading(int colour);

    ToolView& view_;
};
