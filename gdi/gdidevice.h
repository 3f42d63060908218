// gdi/gdidevice.h — the drawing state that both metafile players share: the
// device context (map mode, window and viewport, world transform, selected pen,
// brush and font, colours and modes, clip region, path), the saved contexts,
// the object table, and the picture being drawn into.
//
// Coordinates: records speak in logical units. The page transform (window and
// viewport) and the world transform take them to the metafile's reference
// device, and `base` takes that onto device pixels: the pixels of the whole
// picture as the view draws it. Clip regions and paths are kept in device
// pixels, as the platform keeps them in device units, and rounding happens
// there, so a part of the picture drawn alone gets the pixels it has in the
// whole drawing. The image holds only the part `GdiImageArea` of the picture;
// the painter's base transform moves device pixels onto it.
#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QString>
#include <QTransform>

#include "colour/colourcode.h"

// The platform's names for its numbers (map modes, raster and background
// modes, pen styles, stock objects, raster operations) come from libUEMF's
// U_* names; the few it lacks are here.
extern "C" {
#include <uemf.h>
}

inline constexpr int kMwtSet = 4;                        // MWT_SET: the transform replaces the world transform
inline constexpr std::uint32_t kDcBrush = 0x80000012u;   // DC_BRUSH: a white brush until its colour is set
inline constexpr std::uint32_t kDcPen = 0x80000013u;     // DC_PEN: a black pen until its colour is set

struct GdiPen {
    int style = 0;          // PS_SOLID .. PS_INSIDEFRAME, PS_NULL = 5
    double width = 0;       // logical units; 0 is one device pixel
    bool cosmetic = true;   // one device pixel wide whatever the transform
    QRgb colour = 0xff000000;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    int hatch = -1;   // a wide pen painted with a hatch in `colour`; -1 for none
    QImage pattern;   // a wide pen painted with this bitmap, when not null
};

struct GdiBrush {
    enum Style { Solid, Null, Hatched, Pattern };
    Style style = Solid;
    QRgb colour = 0xffffffff;
    int hatch = 0;
    QImage pattern;   // for Pattern: the brush's bitmap, device pixels
};

struct GdiFont {
    int height = 0;   // logical; below 0 the character height, above 0 the cell height
    int width = 0;
    int escapement = 0;   // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int charset = 0;
    QString face;
};

struct GdiObject {
    enum Kind { Empty, Pen, Brush, Font, Region, Other };
    Kind kind = Empty;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    QRegion region;   // device pixels
};

struct GdiDc {
    int mapMode = U_MM_TEXT;
    QPointF windowOrg{0, 0}, windowExt{1, 1}, viewportOrg{0, 0}, viewportExt{1, 1};
    QTransform world;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    QRgb textColour = 0xff000000, bkColour = 0xffffffff;
    int bkMode = U_OPAQUE;
    unsigned textAlign = 0;
    int polyFillMode = U_ALTERNATE;
    int rop2 = U_R2_COPYPEN;
    int charExtra = 0;
    int breakExtra = 0, breakCount = 0;   // text justification: logical units spread over that many breaks
    bool clockwiseArcs = false;
    QPointF position;   // current position, logical
    bool clipped = false;
    QRegion clip;   // device pixels, when clipped
    bool pathOpen = false;
    QPainterPath path;   // device pixels
};

struct GdiDevice {
    GdiDevice(QImage& target, QPainter& p) : image(target), painter(p), picture(target.size()) { }
    QImage& image;
    QPainter& painter;
    QSize picture;                    // the whole picture in device pixels
    QPoint origin;                    // the device pixel at the image's top-left corner
    QPointF viewScale{1, 1};          // device pixels per pixel of the picture at its natural size
    QTransform base;                  // reference device pixels -> device pixels
    QSizeF referencePixels{96, 96};   // size of the reference device in pixels ...
    QSizeF referenceMm{25.4, 25.4};   // ... and in millimetres, for the metric map modes
    GdiDc dc;
    std::vector<GdiDc> saved;
    std::vector<GdiObject> objects;
    std::int64_t drawBudget = 0;   // what drawing may still cost (gdi/gdicost.h); at 0 playing stops
    bool usedRasterOps = false;
};

// Caps on what a metafile can ask for.
inline constexpr std::size_t kMaxGdiObjects = 16384;
inline constexpr std::size_t kMaxSavedDcs = 1024;

// The part of the picture the image holds, and the whole picture, in device pixels.
inline QRect GdiImageArea(const GdiDevice& dev)
{
    return QRect(dev.origin, dev.image.size());
}
inline QRect GdiPictureRect(const GdiDevice& dev)
{
    return QRect(QPoint(0, 0), dev.picture);
}
// Device pixels onto the image: the painter's transform for what is drawn in device pixels.
inline QTransform GdiImageTransform(const GdiDevice& dev)
{
    return QTransform::fromTranslate(-dev.origin.x(), -dev.origin.y());
}

// Transforms.
QTransform GdiPageTransform(const GdiDevice& dev);
QTransform GdiLogicalToDevice(const GdiDevice& dev);
QPointF GdiToDevice(const GdiDevice& dev, QPointF logical);
QRect GdiDeviceRect(const GdiDevice& dev, QPointF logicalA, QPointF logicalB);    // normalised, rounded
double GdiDeviceLength(const GdiDevice& dev, double logicalX, double logicalY);   // length of a vector
void GdiSetMapMode(GdiDevice& dev, int mode);
void GdiSetWindowExt(GdiDevice& dev, double x, double y);
void GdiSetViewportExt(GdiDevice& dev, double x, double y);
// The viewport's or the window's extent times xNum / xDenom across and yNum /
// yDenom down; a zero divisor changes nothing.
void GdiScaleExt(GdiDevice& dev, bool viewport, double xNum, double xDenom, double yNum, double yDenom);
void GdiSetWorldTransform(GdiDevice& dev, const QTransform& t);
void GdiModifyWorldTransform(GdiDevice& dev, const QTransform& t, int mode);

// Objects, selection and saved contexts.
void GdiResetDc(GdiDevice& dev);
GdiObject* GdiObjectAt(GdiDevice& dev, std::uint32_t index);
void GdiStoreObject(GdiDevice& dev, std::uint32_t index, GdiObject object);
std::uint32_t GdiFirstFreeSlot(GdiDevice& dev);              // the lowest free slot, growing the table within its cap
void GdiSelectObject(GdiDevice& dev, std::uint32_t index);   // also the stock objects (high bit set)
void GdiDeleteObject(GdiDevice& dev, std::uint32_t index);
void GdiSaveDc(GdiDevice& dev);
void GdiRestoreDc(GdiDevice& dev, int which);

// Clipping, in device pixels.
void GdiIntersectClipRect(GdiDevice& dev, QPointF a, QPointF b);
void GdiExcludeClipRect(GdiDevice& dev, QPointF a, QPointF b);
void GdiCombineClip(GdiDevice& dev, const QRegion& region, int mode);
void GdiOffsetClip(GdiDevice& dev, QPointF logicalOffset);

// The colour of a COLORREF, 0x00bbggrr: the layout of a colour code.
inline QRgb GdiColour(std::uint32_t colorref)
{
    return 0xff000000u | CodeToRgb(static_cast<std::int32_t>(colorref));
}
// The colour of a COLORREF as libUEMF reads it from a record, byte by byte.
inline QRgb GdiColour(const U_COLORREF& c)
{
    return qRgb(c.Red, c.Green, c.Blue);
}
