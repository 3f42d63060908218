// app/swatchdrag.h — dragging the 21 swatches (Label3 .. Label23). One drag
// state serves them all; each handler works on the swatch that got the event.
#pragma once

class FormControls;

class SwatchDrag {
public:
    explicit SwatchDrag(FormControls& controls) : controls_(controls) { }

    void MouseDown(int label, int x, int y);
    void MouseMove(int label, int x, int y);
    void MouseUp(int label, int x, int y);

    bool Dragging() const { return dragging_; }

private:
    FormControls& controls_;
    bool dragging_ = false;
    int startX_ = 0, startY_ = 0;   // the pressed point within the swatch
};
