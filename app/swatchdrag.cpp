#include "app/swatchdrag.h"

#include "app/formcontrols.h"

void SwatchDrag::MouseDown(int x, int y)
{
    startX_ = x;
    startY_ = y;
    dragging_ = true;
}

void SwatchDrag::MouseMove(int label, int x, int y)
{
    if (!dragging_)
        return;
    // Horizontal first, then vertical, each repainting what it leaves and enters.
    const QRect r = controls_.Label(label).rect;
    controls_.MoveItem(label, r.left() + x - startX_, r.top());
    controls_.MoveItem(label, r.left() + x - startX_, r.top() + y - startY_);
}

void SwatchDrag::MouseUp()
{
    dragging_ = false;
}
