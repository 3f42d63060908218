// app/clientarea.h — the window's client area: a scroll area whose viewport
// shows a WindowSurface. The labels, the swatches and the picture area Image1
// are items drawn into it; edit fields, buttons and help boxes are child
// widgets of the viewport above it.
#pragma once

#include <QAbstractScrollArea>

#include "surface/windowsurface.h"

// Draws the surface, scrolls it, and keeps the surface told where the visible
// child controls lie. Its mouse events are the input router's.
class ClientArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    ClientArea(QWidget* parent, QColor windowColour);
    WindowSurface surface;
    void UpdateExtent();   // scroll ranges over the visible controls
    QPoint ScrollOffset() const;
    void SetScrollOffset(QPoint offset);
    void Repaint(const QRegion& rendered);          // shows what the surface rendered anew
    void RenderContent(const QRect& contentRect);   // re-render and repaint that part
    // A child control was shown or hidden: the surface learns where the
    // visible ones lie (UpdateExtent does this too, and sets the scroll ranges).
    void ControlsChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
};
