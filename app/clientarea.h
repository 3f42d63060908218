// app/clientarea.h — the window's client area: a scroll area whose viewport
// shows a WindowSurface. The labels, the swatches and the picture area Image1
// are items drawn into it; edit fields, buttons and help boxes are child
// widgets of the viewport above it.
#pragma once

#include <QAbstractScrollArea>

#include "surface/windowsurface.h"

class TForm1;

// Draws the surface and delivers mouse events to its items by the window's
// rules (a left press holds the pointer for the pressed item).
class ClientArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ClientArea(TForm1* form);
    WindowSurface surface;
    void UpdateExtent();   // scroll ranges over the visible controls
    QPoint ScrollOffset() const;
    void SetScrollOffset(QPoint offset);
    void RenderContent(const QRect& contentRect);   // re-render and repaint that part
    void CancelHold();                              // the window lost the pointer

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

private:
    void MousePress(Qt::MouseButton button, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseRelease(Qt::MouseButton button, QPoint pos);
    QPoint ItemPoint(int item, QPoint client) const;
    bool UnderControl(QPoint pos) const;

    static constexpr int kNoHold = -2;
    TForm1* form_;
    int heldItem_ = kNoHold;   // the item holding the pointer during a left press; -1 the window
    bool heldByDoubleClick_ = false;
};
