#include "form/swatchdrag.h"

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
    // Across first, then down, each repainting what it leaves and enters.
    const ItemBox r = view_.ItemBounds(label);
    view_.MoveItem(label, r.left + x - startX_, r.top);
    view_.MoveItem(label, r.left + x - startX_, r.top + y - startY_);
}

void SwatchDrag::MouseUp()
{
    dragging_ = false;
}
