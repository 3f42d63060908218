// surface/windowsurface.h — what the main window's client area shows, kept as
// one image the size of the visible client area.
//
// The window's graphic controls (labels, swatches, the picture area) are items
// drawn into this image in their order (later above earlier); edit fields,
// buttons and help boxes are real widgets above it and are not part of it.
// Marker dots are written straight into the image. They last until that part of
// the image is rendered again, which happens only when something the items show
// changes there; a plain repaint of the screen copies the image and wipes nothing.
// Scrolling shifts the image and renders only the strip that comes into view,
// so dots move with the content and dots scrolled out of view are gone.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

struct SurfaceItem {
    QRect rect;   // content coordinates (client coordinates at scroll 0)
    bool visible = false;
    QString text;   // drawn at the top left of the rect
    QFont font;
    QColor textColour = Qt::black;
    std::optional<QColor> colour;   // own background; none: the window's colour
    bool isPicture = false;         // the picture area: draws `picture` from its top left
    QImage picture;
};

class WindowSurface {
public:
    // The visible client area's size; the whole image is rendered anew.
    void Resize(QSize clientSize);
    QSize Size() const { return image_.size(); }

    // The content offset of the client area's top left corner (the scroll positions).
    // Shifts the image by the change and renders what comes into view.
    void SetScroll(QPoint offset);
    QPoint Scroll() const { return scroll_; }

    void SetWindowColour(QColor colour);   // renders everything
    QColor WindowColour() const { return windowColour_; }

    // Renders the part of the image that shows the given content rectangle.
    void RenderContent(const QRect& contentRect);
    void RenderAll();

    // The colour code at client (x, y), or -1 outside the image. Child widgets
    // are the window's business.
    std::int32_t Pixel(int x, int y) const;
    // Writes one pixel; returns false (and writes nothing) outside the image.
    bool SetPixel(int x, int y, std::int32_t code);

    // The topmost visible item at a client point, or -1.
    int ItemAt(QPoint client) const;

    // Items in drawing order; the owner changes them and then renders the
    // rectangles that changed.
    std::vector<SurfaceItem> items;

    const QImage& Image() const { return image_; }

private:
    void Render(const QRect& clientRect);

    QImage image_;
    QPoint scroll_;
    QColor windowColour_ = QColor(56, 144, 13);
};
