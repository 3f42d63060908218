// app/mixertool.h — "Blanda": the sixteen texts of the four colours go into
// the mix, and its codes, colours and hex texts come out into the fields and
// the test swatch.
#pragma once

class FormControls;

class MixerTool {
public:
    explicit MixerTool(FormControls& controls) : controls_(controls) { }

    void Button1Click();

private:
    FormControls& controls_;
};
