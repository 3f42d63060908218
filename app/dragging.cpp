// Dragging the 21 swatches (Label3 .. Label23). One drag state serves them all;
// each handler works on the swatch that got the event.
#include "app/mainform.h"

void TForm1::SwatchMouseDown(int label, int x, int y)
{
    (void)label;
    DragStartX = x;
    DragStartY = y;
    Dragging = true;
}

void TForm1::SwatchMouseMove(int label, int x, int y)
{
    if (!Dragging)
        return;
    // Horizontal first, then vertical, each repainting what it leaves and enters.
    const QRect r = Label(label).rect;
    MoveItem(label, r.left() + x - DragStartX, r.top());
    MoveItem(label, r.left() + x - DragStartX, r.top() + y - DragStartY);
}

void TForm1::SwatchMouseUp(int label, int x, int y)
{
    (void)label;
    (void)x;
    (void)y;
    Dragging = false;
}

void TForm1::ItemClicked(int item)
{
    if (item >= 3 && item <= 22)
        SampleSwatchClick(item - 2);
    else if (item == kImage1Item)
        Image1Click();
}
