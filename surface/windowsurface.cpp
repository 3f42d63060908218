#include "surface/windowsurface.h"

#include <QPainter>

#include "colour/colourcode.h"

void WindowSurface::Resize(QSize clientSize)
{
    image_ = QImage(clientSize.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    RenderAll();
}

void WindowSurface::SetScroll(QPoint offset)
{
    const QPoint delta = scroll_ - offset;   // how far the content moves on screen
    scroll_ = offset;
    if (delta.isNull() || image_.isNull())
        return;
    const QRect all = image_.rect();
    if (std::abs(delta.x()) >= all.width() || std::abs(delta.y()) >= all.height()) {
        RenderAll();
        return;
    }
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
    if (delta.y() > 0)
        Render(QRect(0, 0, all.width(), delta.y()));
    else if (delta.y() < 0)
        Render(QRect(0, all.height() + delta.y(), all.width(), -delta.y()));
}

void WindowSurface::SetWindowColour(QColor colour)
{
    windowColour_ = colour;
    RenderAll();
}

void WindowSurface::RenderContent(const QRect& contentRect)
{
    Render(contentRect.translated(-scroll_));
}

void WindowSurface::RenderAll()
{
    Render(image_.rect());
}

void WindowSurface::Render(const QRect& clientRect)
{
    const QRect area = clientRect & image_.rect();
    if (area.isEmpty())
        return;
    QPainter p(&image_);
    p.setClipRect(area);
    p.fillRect(area, windowColour_);
    for (const SurfaceItem& item : items) {
        if (!item.visible)
            continue;
        const QRect r = item.rect.translated(-scroll_);
        if (!r.intersects(area))
            continue;
        p.save();
        p.setClipRect(area & r);
        if (item.isPicture) {
            if (!item.picture.isNull())
                p.drawImage(r.topLeft(), item.picture);
        } else {
            p.fillRect(r, item.colour.value_or(windowColour_));
            if (!item.text.isEmpty()) {
                p.setFont(item.font);
                p.setPen(item.textColour);
                p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.text);
            }
        }
        p.restore();
    }
}

std::int32_t WindowSurface::Pixel(int x, int y) const
{
    if (!image_.valid(x, y))
        return -1;
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    return RgbToCode(line[x]);
}

bool WindowSurface::SetPixel(int x, int y, std::int32_t code)
{
    if (!image_.valid(x, y))
        return false;
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    line[x] = 0xFF000000u | CodeToRgb(code);
    return true;
}

int WindowSurface::ItemAt(QPoint client) const
{
    const QPoint content = client + scroll_;
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const SurfaceItem& item = items[static_cast<std::size_t>(i)];
        if (item.visible && item.rect.contains(content))
            return i;
    }
    return -1;
}
