// app/mixertool.h — "Blanda": the sixteen texts of the four colours go into
// the mix, and its codes, colours and hex texts come out into the fields and
// the test swatch.
#pragma once

class FormControls;
class QString;

class MixerTool {
public:
    explicit MixerTool(FormControls& controls) : controls_(controls) { }

    void Button1Click();
    // A reading's blue, green and red texts into colour `colour` (1 .. 4).
    void TakeReading(int colour, const QString& blue, const QString& green, const QString& red);

private:
    FormControls& controls_;
};
