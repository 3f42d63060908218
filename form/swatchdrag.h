// form/swatchdrag.h — dragging the 21 swatches (Label3 .. Label23). One drag
// state serves them all; each handler works on the swatch that got the event.
#pragma once

#include "view/toolview.h"

class SwatchDrag {
public:
    explicit SwatchDrag(ToolView& view) : view_(view) { }

    // A press at (x, y) within a swatch arms the drag; a move of the swatch
    // `label` that got it, with the pointer at (x, y) within it, moves the
    // swatch across and then down so that the pressed point follows the
    // pointer; the release disarms it.
    void MouseDown(int x, int y);
    void MouseMove(int label, int x, int y);
    void MouseUp();

    bool Dragging() const { return dragging_; }

private:
    ToolView& view_;
    bool dragging_ = false;
    int startX_ = 0, startY_ = 0;   // the pressed point within the swatch
};
