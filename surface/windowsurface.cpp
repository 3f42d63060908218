/*
 * Turns changes to the items, the scroll offset, the window colour and the client size into
 * redraws of one image. The new state is stored first and Render is called after it, because
 * DrawItems reads items_, scroll_ and windowColour_ as they stand at that moment. Subtracting
 * scroll_ takes content coordinates to client coordinates, and adding it takes them back. While
 * image_ is null, Render still returns the region to repaint but draws nothing; Image later draws
 * the whole area from the current state.
 */
#include "surface/windowsurface.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "colour/colourcode.h"

void WindowSurface::Resize(QSize clientSize)
{
    // An area without width or height has no pixel at all.
    size_ = clientSize.isEmpty() ? QSize(0, 0) : clientSize;
    if (!HasImage())
        return;
    if (size_.isEmpty()) {
        image_ = QImage();
        return;
    }
    // Nothing moves when the client area changes its size (a scroll bar comes
    // or goes, the window is resized): what stays in view keeps its pixels, dots
    // included, and only what comes into view is rendered.
    const QImage old = image_;
    // The new image starts with undefined pixels, so the copy and the loop must cover it between
    // them. Growing from 40x30 to 60x45 copies 40x30 and renders the L-shaped rest; shrinking
    // leaves that region empty.
    image_ = QImage(size_, QImage::Format_RGB32);
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, old);
    // Render opens its own painter on image_, and an image takes only one active painter at a
    // time.
    p.end();
    for (const QRect& r : QRegion(image_.rect()) - QRegion(old.rect()))
        Render(r);
}

const QImage& WindowSurface::Image() const
{
    if (image_.isNull() && !size_.isEmpty()) {
        image_ = QImage(size_, QImage::Format_RGB32);
        QPainter p(&image_);
        DrawItems(p, image_.rect());
    }
    return image_;
}

void WindowSurface::Paint(QPainter& painter, const QRect& clientRect) const
{
    if (HasImage())
        painter.drawImage(clientRect, image_, clientRect);
    else
        DrawItems(painter, clientRect & QRect(QPoint(), size_));
}

void WindowSurface::SetScroll(QPoint offset)
{
    const QPoint delta = scroll_ - offset;   // how far the content moves on screen
    scroll_ = offset;
    if (delta.isNull() || !HasImage())
        return;
    const QRect all = image_.rect();
    // A shift of 39 in a width of 40 still keeps one column; at 40 no old pixel stays in view.
    if (std::abs(delta.x()) >= all.width() || std::abs(delta.y()) >= all.height()) {
        RenderAll();
        return;
    }
    // The shift reads from a separate copy, since source and target overlap.
    const QImage old = image_.copy();
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(delta, old);
    p.end();
    // The strips that came into view.
    if (delta.x() > 0)
        Render(QRect(0, 0, delta.x(), all.height()));
    else if (delta.x() < 0)
        Render(QRect(all.width() + delta.x(), 0, -delta.x(), all.height()));
    // From scroll (10, 10) to (13, 10), delta is (-3, 0) and the strip is columns 37 to 39 of 40.
    // A diagonal scroll renders the shared corner twice, with the same result.
    if (delta.y() > 0)
        Render(QRect(0, 0, all.width(), delta.y()));
    else if (delta.y() < 0)
        Render(QRect(0, all.height() + delta.y(), all.width(), -delta.y()));
}

void WindowSurface::SetItems(std::vector<SurfaceItem> items)
{
    items_ = std::move(items);
    RenderAll();
}

QRegion WindowSurface::SetVisible(int n, bool visible)
{
    SurfaceItem& item = At(n);
    if (item.visible == visible)
        return {};
    item.visible = visible;
    return RenderContent(item.rect);
}

QRegion WindowSurface::SetCaption(int n, const QString& caption)
{
    SurfaceItem& item = At(n);
    const QRect old = item.rect;
    item.text = caption;
    // A label sizes itself to its caption; an empty caption measures as one blank.
    item.rect.setWidth(caption.isEmpty() ? kEmptyCaptionWidth : QFontMetrics(item.font).horizontalAdvance(caption));
    // Only the width changes, so the union is the wider of the two rectangles; a shorter caption
    // thus clears the old one's tail.
    return RenderContent(old.united(item.rect));
}

QRegion WindowSurface::SetColour(int n, QColor colour)
{
    At(n).colour = colour;
    return RenderContent(Item(n).rect);
}

QRegion WindowSurface::SetPicture(int n, const QImage& picture)
{
    At(n).picture = picture;
    return RenderContent(Item(n).rect);
}

QRegion WindowSurface::Move(int n, QPoint topLeft)
{
    SurfaceItem& item = At(n);
    const QRect old = item.rect;
    item.rect.moveTo(topLeft);
    // The two rectangles are rendered separately, not as their union, so dots lying between them
    // survive.
    const QRegion left = RenderContent(old);
    return left | RenderContent(item.rect);
}

QRegion WindowSurface::SetWindowColour(QColor colour)
{
    windowColour_ = colour;
    RenderAll();
    return QRect(QPoint(), size_);
}

QRegion WindowSurface::RenderContent(const QRect& contentRect)
{
    return Render(contentRect.translated(-scroll_));
}

void WindowSurface::RenderAll()
{
    Render(QRect(QPoint(), size_));
}

QRect WindowSurface::ItemsExtent() const
{
    QRect extent;
    for (const SurfaceItem& item : items_)
        if (item.visible)
            extent |= item.rect;
    return extent;
}

QRegion WindowSurface::Render(const QRect& clientRect)
{
    const QRect area = clientRect & QRect(QPoint(), size_);
    if (area.isEmpty())
        return {};
    // Without the image there is nothing to render into: the screen draws
    // the items themselves.
    if (HasImage()) {
        QPainter p(&image_);
        DrawItems(p, area);
    }
    return area;
}

void WindowSurface::DrawItems(QPainter& p, const QRect& area) const
{
    if (area.isEmpty())
        return;
    p.save();
    // This replaces the clip the caller's painter had; the surrounding save and restore give it
    // back.
    p.setClipRect(area);
    p.fillRect(area, windowColour_);
    for (const SurfaceItem& item : items_) {
        if (!item.visible)
            continue;
        const QRect r = item.rect.translated(-scroll_);
        if (!r.intersects(area))
            continue;
        p.save();
        p.setClipRect(area & r);
        if (item.isPicture) {
            // Picture items get no background fill: where the picture is null or too small, what
            // was drawn earlier shows.
            if (!item.picture.isNull())
                p.drawImage(r.topLeft(), item.picture);
        } else {
            // A label without its own colour is still opaque and covers earlier items with the
            // window's colour.
            p.fillRect(r, item.colour.value_or(windowColour_));
            // Blanks draw nothing: a caption of blanks needs no face.
            if (std::any_of(item.text.begin(), item.text.end(), [](QChar c) { return !c.isSpace(); })) {
                // What the item leaves unset is the application's, as in an
                // image; a painter on the screen would take it from the widget.
                QFont font = item.font.resolve(QFont());
                // With every property marked as set, setFont has nothing left to inherit from the
                // paint device.
                font.setResolveMask(QFont::AllPropertiesResolved);
                p.setFont(font);
                p.setPen(item.textColour);
                p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.text);
            }
        }
        p.restore();
    }
    p.restore();
}

bool WindowSurface::UnderControl(QPoint client) const
{
    const QPoint content = client + scroll_;
    return std::any_of(controls_.begin(), controls_.end(), [&](const QRect& r) { return r.contains(content); });
}

std::int32_t WindowSurface::Pixel(int x, int y) const
{
    // This test also keeps an empty client area, whose image stays null, from reaching the scan
    // line.
    if (!QRect(QPoint(), size_).contains(x, y) || UnderControl({x, y}))
        return -1;
    const auto* line = reinterpret_cast<const QRgb*>(Image().constScanLine(y));
    return RgbToCode(line[x]);
}

bool WindowSurface::SetPixel(int x, int y, std::int32_t code)
{
    if (!QRect(QPoint(), size_).contains(x, y) || UnderControl({x, y}))
        return false;
    (void)Image();
    // The image must exist by now. The non-const scanLine detaches shared pixel data, so a QImage
    // copied out earlier keeps its pixels.
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    line[x] = 0xFF000000u | CodeToRgb(code);
    return true;
}

int WindowSurface::ItemAt(QPoint client) const
{
    const QPoint content = client + scroll_;
    // Runs backwards because later items are drawn above earlier ones.
    for (int i = ItemCount() - 1; i >= 0; --i) {
        const SurfaceItem& item = Item(i);
        if (item.visible && item.rect.contains(content))
            return i;
    }
    return -1;
}

QPoint WindowSurface::ToItem(int n, QPoint client) const
{
    return client + scroll_ - Item(n).rect.topLeft();
}

QPoint WindowSurface::FromItem(int n, QPoint itemPoint) const
{
    // The inverse of ToItem: at scroll (3, 4), point (-1, -1) of an item at (5, 6) is client (1,
    // 1).
    return itemPoint + Item(n).rect.topLeft() - scroll_;
}
