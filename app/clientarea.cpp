#include "app/clientarea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

ClientArea::ClientArea(QWidget* parent, QColor windowColour) : QAbstractScrollArea(parent), surface(windowColour)
{
    setObjectName(QStringLiteral("ClientArea"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

QPoint ClientArea::ScrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void ClientArea::SetScrollOffset(QPoint offset)
{
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

void ClientArea::Repaint(const QRegion& rendered)
{
    if (!rendered.isEmpty())
        viewport()->update(rendered);
}

void ClientArea::RenderContent(const QRect& contentRect)
{
    Repaint(surface.RenderContent(contentRect));
}

void ClientArea::UpdateExtent()
{
    // The scrollable extent covers every visible control right and down from the
    // content's origin; nothing reaches left of it or above it.
    QRect extent = QRect(0, 0, 1, 1) | surface.ItemsExtent();
    const QPoint offset = surface.Scroll();
    for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(viewport()))
            extent |= w->geometry().translated(offset);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, extent.right() + 1 - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, extent.bottom() + 1 - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
}

void ClientArea::paintEvent(QPaintEvent* e)
{
    // A repaint copies the surface's image; it never renders items into it,
    // so dots survive it.
    QPainter p(viewport());
    surface.Paint(p, e->rect());
}

void ClientArea::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    surface.Resize(viewport()->size());
    UpdateExtent();
}

void ClientArea::scrollContentsBy(int dx, int dy)
{
    surface.SetScroll(ScrollOffset());
    viewport()->scroll(dx, dy);   // moves the child widgets with the content
    viewport()->update();
}

// Without a hold, a move or release goes to whatever lies under the pointer.
// Qt keeps sending them here while a right or middle button is held, even over
// a field, button or help box; there they belong to that control.
bool ClientArea::OverControl(QPointF position) const
{
    return viewport()->childAt(ClientPixel(position)) != nullptr;
}

QPointF ClientArea::Position(const QMouseEvent& m) const
{
    return PositionIn(m, viewport()->mapTo(window(), QPoint(0, 0)));
}

bool ClientArea::viewportEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        // The second press of a double click reaches Qt's widgets only as a
        // double-click event, not as a press (QTest sends both). Positions go
        // to the rules with their fractions.
        const auto* m = static_cast<QMouseEvent*>(e);
        const PointerButton button = ButtonOf(m->button());
        const QPointF pos = Position(*m);
        if (e->type() == QEvent::MouseButtonPress)
            Deliver(rules_.Press(button, pos));
        else if (e->type() == QEvent::MouseButtonDblClick)
            Deliver(rules_.SecondPress(button, pos));
        else
            Deliver(rules_.Release(button, pos, OverControl(pos)));
        return true;
    }
    case QEvent::MouseMove: {
        const QPointF pos = Position(*static_cast<QMouseEvent*>(e));
        Deliver(rules_.Move(pos, OverControl(pos)));
        return true;
    }
    default: return QAbstractScrollArea::viewportEvent(e);
    }
}

void ClientArea::Deliver(const std::vector<PointerEvent>& events)
{
    for (const PointerEvent& event : events)
        emit ItemEvent(event);
}

void ClientArea::CancelHold()
{
    Deliver(rules_.HoldLost());
}
