// app/swatchdrag.h — dragging the 21 swatches (Label3 .. Label23). One drag
// state serves them all; each handler works on the swatch that got the event.
#pragma once

class FormControls;

class SwatchDrag {
public:
    explicit SwatchDrag(FormControls& controls) : controls_(controls) { }

    // A press at (x, y) within the swatch; a move of the swatch `label` that
    // got it, with the pointer at (x, y) within it; the release.
    void MouseDown(int x, int y);
    void MouseMove(int label, int x, int y);
    void MouseUp();

    bool Dragging() const { return dragging_; }

private:
    FormControls& controls_;
    bool dragging_ = false;
    int startX_ = 0, startY_ = 0;   // the pressed point within the swatch
};
