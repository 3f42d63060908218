#include "app/clientarea.h"

#include <QPaintEvent>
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

void ClientArea::ControlsChanged()
{
    std::vector<QRect> controls;
    const QPoint offset = surface.Scroll();
    for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(viewport()))
            controls.push_back(w->geometry().translated(offset));
    surface.SetControls(std::move(controls));
}

void ClientArea::UpdateExtent()
{
    // The scrollable extent covers every visible control right and down from the
    // content's origin; nothing reaches left of it or above it.
    // The surface learns where the controls lie too, as after any show or hide.
    ControlsChanged();
    QRect extent = QRect(0, 0, 1, 1) | surface.ItemsExtent();
    for (const QRect& control : surface.Controls())
        extent |= control;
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
