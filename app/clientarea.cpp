#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/clientarea.h"

#include "app/controlnumbers.h"
#include "app/mainform.h"

ClientArea::ClientArea(TForm1* form) : QAbstractScrollArea(form), form_(form)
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

void ClientArea::RenderContent(const QRect& contentRect)
{
    surface.RenderContent(contentRect);
    viewport()->update(contentRect.translated(-surface.Scroll()));
}

void ClientArea::UpdateExtent()
{
    // The scrollable extent covers every visible control right and down from the
    // content's origin; nothing reaches left of it or above it.
    QRect extent(0, 0, 1, 1);
    for (const SurfaceItem& item : surface.items)
        if (item.visible)
            extent |= item.rect;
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
    // A repaint copies the surface; it never renders items, so dots survive it.
    QPainter p(viewport());
    p.drawImage(e->rect(), surface.Image(), e->rect());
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

QPoint ClientArea::ItemPoint(int item, QPoint client) const
{
    return client + surface.Scroll() - surface.items[static_cast<std::size_t>(item)].rect.topLeft();
}

bool ClientArea::viewportEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        MousePress(m->button(), m->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The second press of a double click. Qt's widgets get it only as this
        // event, not as a press (QTest sends both), so it is the press here:
        // like any press it starts a drag, and its release gives no click.
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || heldItem_ == kNoHold)
            MousePress(m->button(), m->position().toPoint());
        if (m->button() == Qt::LeftButton)
            heldByDoubleClick_ = true;
        return true;
    }
    case QEvent::MouseMove: MouseMove(static_cast<QMouseEvent*>(e)->position().toPoint()); return true;
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(e);
        MouseRelease(m->button(), m->position().toPoint());
        return true;
    }
    default: return QAbstractScrollArea::viewportEvent(e);
    }
}

// A left press makes the pressed item (or the window itself, held_ == -1) hold
// the pointer until the left release; every press, move and release meanwhile
// goes to it. Without a hold each event goes to the topmost item under the pointer.
void ClientArea::MousePress(Qt::MouseButton button, QPoint pos)
{
    const int target = heldItem_ != kNoHold ? heldItem_ : surface.ItemAt(pos);
    if (button == Qt::LeftButton && heldItem_ == kNoHold) {
        heldItem_ = target;
        heldByDoubleClick_ = false;
    }
    if (IsSwatch(target)) {
        const QPoint p = ItemPoint(target, pos);
        form_->SwatchMouseDown(target, p.x(), p.y());
    }
}

// Without a left hold, a move or release goes to whatever lies under the
// pointer. Qt keeps sending them here while a right or middle button is held,
// even over a field, button or help box; there they belong to that control.
bool ClientArea::UnderControl(QPoint pos) const
{
    return heldItem_ == kNoHold && viewport()->childAt(pos) != nullptr;
}

void ClientArea::MouseMove(QPoint pos)
{
    if (UnderControl(pos))
        return;
    const int under = surface.ItemAt(pos);
    viewport()->setCursor(IsSwatch(under) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const int target = heldItem_ != kNoHold ? heldItem_ : under;
    if (target < 0)
        return;
    const QPoint p = ItemPoint(target, pos);
    if (IsSwatch(target))
        form_->SwatchMouseMove(target, p.x(), p.y());
    else if (target == kImage1Item)
        form_->Image1MouseMove(p.x(), p.y());
}

void ClientArea::MouseRelease(Qt::MouseButton button, QPoint pos)
{
    if (UnderControl(pos))
        return;
    int target = heldItem_ != kNoHold ? heldItem_ : surface.ItemAt(pos);
    if (button == Qt::LeftButton && heldItem_ != kNoHold) {
        heldItem_ = kNoHold;
        // The click comes first, and only when the release lies inside the item;
        // the second press of a double click gives no click.
        if (target >= 0 && !heldByDoubleClick_ &&
            surface.items[static_cast<std::size_t>(target)].rect.contains(pos + surface.Scroll()))
            form_->ItemClicked(target);
    }
    if (IsSwatch(target)) {
        const QPoint p = ItemPoint(target, pos);
        form_->SwatchMouseUp(target, p.x(), p.y());
    }
}

void ClientArea::CancelHold()
{
    // A hold the window system takes away ends like a release at (-1, -1) of
    // the held swatch: the drag stops, and no click runs at that point.
    const int target = heldItem_;
    heldItem_ = kNoHold;
    if (IsSwatch(target))
        form_->SwatchMouseUp(target, -1, -1);
}
