// app/clientarea.h — the window's client area: a scroll area whose viewport
// shows a WindowSurface. The labels, the swatches and the picture area Image1
// are items drawn into it; edit fields, buttons and help boxes are child
// widgets of the viewport above it.
#pragma once

#include <vector>

#include <QAbstractScrollArea>

#include "surface/pointerrules.h"
#include "surface/windowsurface.h"

class QMouseEvent;

// Draws the surface and translates the viewport's mouse events for the
// surface's pointer rules, whose events it passes on through ItemEvent.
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
    void CancelHold();                              // the window lost the pointer

signals:
    // An event for an item, or the item under the pointer (Hover), in the
    // order the items are to handle them.
    void ItemEvent(const PointerEvent& event);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

private:
    void Deliver(const std::vector<PointerEvent>& events);
    bool OverControl(QPointF position) const;
    QPointF Position(const QMouseEvent& m) const;   // in the viewport, with the fractions

    PointerRules rules_{surface};
};
