// surface/windowsurface.h — what the main window's client area shows, kept as
// one image the size of the visible client area.
//
// The image is made when it is first needed: for a pixel read or written, or
// when asked for. Until then the client area holds only its items, and
// Paint draws them straight onto the screen, as the image would show them; a
// window that shows nothing but its start screen never keeps the image.
//
// The window's graphic controls (labels, swatches, the picture area) are items
// drawn into this image in their order (later above earlier); edit fields,
// buttons and help boxes are real widgets above it and are not part of it.
// Marker dots are written straight into the image. They last until that part of
// the image is rendered again, which happens only when something the items show
// changes there; a plain repaint of the screen copies the image and wipes nothing.
// Scrolling shifts the image and renders only the strip that comes into view,
// so dots move with the content and dots scrolled out of view are gone; a
// change of the client area's size keeps what stays in view and renders only
// what comes into it.
//
// What a closing dialog, a hidden help box or a restore from minimised draws
// anew is decided in form/redrawrules.h.
//
// The surface owns its items: every change goes through one of its methods,
// which applies it and renders exactly what the change covers. Each returns
// that part in client coordinates (clipped to the image), for the screen to
// repaint.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

class QPainter;

// The width of a label whose caption is empty: it measures as one blank.
inline constexpr int kEmptyCaptionWidth = 4;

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
    // The window's colour until SetWindowColour.
    explicit WindowSurface(QColor windowColour = Qt::white) : windowColour_(windowColour) { }

    // The visible client area's size. Nothing moves: what stays in view keeps
    // its pixels, dots included, and what comes into view is rendered.
    void Resize(QSize clientSize);
    QSize Size() const { return size_; }

    // The content offset of the client area's top left corner (the scroll positions).
    // Shifts the image by the change and renders what comes into view.
    void SetScroll(QPoint offset);
    QPoint Scroll() const { return scroll_; }

    // The items in drawing order, replacing any before; renders everything.
    void SetItems(std::vector<SurfaceItem> items);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const SurfaceItem& Item(int n) const { return items_[static_cast<std::size_t>(n)]; }

    // Item changes. Showing or hiding renders the item's rectangle (nothing when
    // it already is so); a caption sizes the label to its text and renders the
    // old and the new rectangle; a colour or a picture renders the item's
    // rectangle; a move renders the rectangle it leaves and the one it enters.
    QRegion SetVisible(int n, bool visible);
    QRegion SetCaption(int n, const QString& caption);
    QRegion SetColour(int n, QColor colour);
    QRegion SetPicture(int n, const QImage& picture);
    QRegion Move(int n, QPoint topLeft);
    QRegion SetWindowColour(QColor colour);   // renders everything
    QColor WindowColour() const { return windowColour_; }

    // Renders the part of the image that shows the given content rectangle.
    QRegion RenderContent(const QRect& contentRect);
    void RenderAll();

    // The union of the visible items' rectangles (content coordinates).
    QRect ItemsExtent() const;

    // The child controls that lie above the image (the visible fields,
    // buttons and help boxes), in content coordinates. A pixel under one is
    // no part of the surface, and the pointer over one is the control's.
    void SetControls(std::vector<QRect> contentRects) { controls_ = std::move(contentRects); }
    const std::vector<QRect>& Controls() const { return controls_; }
    bool UnderControl(QPoint client) const;

    // The colour code at client (x, y), or -1 outside the image and under a
    // control.
    std::int32_t Pixel(int x, int y) const;
    // Writes one pixel; returns false (and writes nothing) outside the image
    // and under a control.
    bool SetPixel(int x, int y, std::int32_t code);

    // The topmost visible item at a client point, or -1.
    int ItemAt(QPoint client) const;
    // A client point in the item's own coordinates (its top left is 0, 0), and back.
    QPoint ToItem(int n, QPoint client) const;
    QPoint FromItem(int n, QPoint itemPoint) const;

    // The image, made now if it has not been.
    const QImage& Image() const;
    // Whether the image has been made.
    bool HasImage() const { return !image_.isNull(); }
    // Draws the part `clientRect` of the client area: a copy of the image, or
    // the items themselves while there is none.
    void Paint(QPainter& painter, const QRect& clientRect) const;

private:
    QRegion Render(const QRect& clientRect);
    void DrawItems(QPainter& p, const QRect& area) const;
    SurfaceItem& At(int n) { return items_[static_cast<std::size_t>(n)]; }

    std::vector<SurfaceItem> items_;
    std::vector<QRect> controls_;
    // Made on first need (Image), so it can be made in a const read.
    mutable QImage image_;
    QSize size_;
    QPoint scroll_;
    QColor windowColour_;
};
