// Text output on a GdiDevice: the selected font scaled through the transforms,
// the text alignment with its reference point, opaque backgrounds and per
// character advances. Fonts come from the system's font matching; without
// anti-aliasing, as on the platform.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetricsF>

#include "gdi/gdicost.h"
#include "gdi/gdidraw.h"

namespace {

constexpr double kMaxFontPixels = 4096;

QFont DeviceFont(const GdiDevice& dev, double* emPixels)
{
    const GdiFont& f = dev.dc.font;
    double height = GdiDeviceLength(dev, 0, std::fabs(double(f.height)));
    if (f.height == 0)
        height = 16;   // the platform's default font height
    // A positive height is the cell height (ascent plus descent); a negative
    // one the character height, which is what the em size is.
    double em = f.height > 0 ? height * 0.86 : height;
    em = std::clamp(em, 1.0, kMaxFontPixels);
    *emPixels = em;
    QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
    font.setPixelSize(std::max(1, int(std::lround(em))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setKerning(false);
    if (f.width > 0) {
        const double want = GdiDeviceLength(dev, f.width, 0);
        const double have = QFontMetricsF(font).averageCharWidth();
        if (have > 0 && want > 0)
            font.setStretch(std::clamp(int(std::lround(100 * want / have)), 1, 4000));
    }
    return font;
}

// The record's rectangle in device pixels (empty without one), filled with
// the background colour when the record asks for an opaque one. The fill
// comes first, so it is drawn even when there is no text to draw.
QRectF OpaqueBox(GdiDevice& dev, unsigned options, const QRectF* rect)
{
    if (!rect)
        return QRectF();
    const QRectF deviceRect(GdiDeviceRect(dev, rect->topLeft(), rect->bottomRight()));
    if ((options & U_ETO_OPAQUE) && !dev.dc.pathOpen &&
        GdiBeginPaint(dev, deviceRect, kGdiCost.fillPixel * GdiVisibleArea(deviceRect, QRectF(GdiImageArea(dev)))))
        dev.painter.fillRect(deviceRect, QColor::fromRgb(dev.dc.bkColour));
    return deviceRect;
}

// Justification, for text without advances of its own: the break extra,
// rounded to whole pixels, spread evenly over the break characters
// (spaces), the pixels left over one each to the first breaks.
struct BreakShare {
    long perBreak = 0;
    long leftOver = 0;   // the signed pixels still to hand out, one per break
};

BreakShare ShareBreakExtra(const GdiDevice& dev)   // needs breakCount > 0
{
    const GdiDc& dc = dev.dc;
    const double length = std::min(GdiDeviceLength(dev, dc.breakExtra, 0), 1e7);
    const long total = std::lround(length) * (dc.breakExtra < 0 ? -1 : 1);
    BreakShare share;
    share.perBreak = total / dc.breakCount;
    share.leftOver = total - share.perBreak * dc.breakCount;
    return share;
}

// How far each character moves the pen, in device pixels: the record's own
// advances where it has them, else the font's advance plus the character
// extra, with the break extra added to the spaces of justified text.
struct TextAdvances {
    std::vector<double> each;
    double width = 0;
    bool justified = false;
};

TextAdvances Advances(const GdiDevice& dev, const QString& text, std::span<const double> dx,
                      const QFontMetricsF& metrics, double extra)
{
    const GdiDc& dc = dev.dc;
    TextAdvances a;
    a.justified = dx.empty() && dc.breakCount > 0 && dc.breakExtra != 0;
    BreakShare share;
    if (a.justified)
        share = ShareBreakExtra(dev);
    a.each.resize(std::size_t(text.size()));
    const double logicalToDevice = GdiDeviceLength(dev, 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::size_t k = std::size_t(i);
        a.each[k] = k < dx.size() ? dx[k] * logicalToDevice : metrics.horizontalAdvance(text[i]) + extra;
        if (a.justified && text[i] == u' ') {
            const long step = share.leftOver > 0 ? 1 : share.leftOver < 0 ? -1 : 0;
            a.each[k] += double(share.perBreak + step);
            share.leftOver -= step;
        }
        a.width += a.each[k];
    }
    return a;
}

// A reference point this far out, or not a number, draws nothing.
bool OriginInRange(QPointF origin)
{
    return std::isfinite(origin.x()) && std::isfinite(origin.y()) && std::fabs(origin.x()) <= 1e7 &&
           std::fabs(origin.y()) <= 1e7;
}

// The bits of the text alignment that choose the horizontal reference (left,
// right, centre) and the vertical one (top, bottom, baseline).
constexpr unsigned kHorizontalAlign = U_TA_LEFT | U_TA_RIGHT | U_TA_CENTER;
constexpr unsigned kVerticalAlign = U_TA_TOP | U_TA_BOTTOM | U_TA_BASELINE;

// Where the text starts against its reference point, along and across the
// (unrotated) writing direction: x from the horizontal alignment, the
// baseline from the vertical one.
QPointF AlignmentOffset(unsigned textAlign, double width, const QFontMetricsF& metrics)
{
    double x = 0;
    const unsigned horizontal = textAlign & kHorizontalAlign;
    if (horizontal == U_TA_CENTER)
        x = -width / 2;
    else if (horizontal == U_TA_RIGHT)
        x = -width;
    double baseline = metrics.ascent();
    const unsigned vertical = textAlign & kVerticalAlign;
    if (vertical == U_TA_BASELINE)
        baseline = 0;
    else if (vertical == U_TA_BOTTOM)
        baseline = -metrics.descent();
    return {x, baseline};
}

// One run when the font's own advances apply; otherwise one character at a
// time, each at the pen position the advances give.
void DrawCharacters(QPainter& p, const QString& text, QPointF start, const TextAdvances& a, bool oneRun)
{
    if (oneRun) {
        p.drawText(start, text);
        return;
    }
    double pen = start.x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        p.drawText(QPointF(pen, start.y()), QString(text[i]));
        pen += a.each[std::size_t(i)];
    }
}

// With the current position in use, left- and right-aligned text leaves it
// at the far end of what was drawn; centred text leaves it where it was.
void MoveCurrentPosition(GdiDc& dc, const QTransform& t, const QTransform& place, double move)
{
    const QPointF end = place.map(QPointF(move, 0));
    bool invertible = false;
    const QTransform back = t.inverted(&invertible);
    if (invertible)
        dc.position = back.map(end);
}

}   // namespace

void GdiTextOut(GdiDevice& dev, QPointF reference, const QString& text, std::span<const double> dx, unsigned options,
                const QRectF* rect)
{
    GdiDc& dc = dev.dc;
    const QTransform t = GdiLogicalToDevice(dev);
    const bool updateCp = dc.textAlign & U_TA_UPDATECP;
    if (updateCp)
        reference = dc.position;
    const QRectF deviceRect = OpaqueBox(dev, options, rect);
    if (text.isEmpty() || (options & U_ETO_GLYPH_INDEX) || dc.pathOpen)
        return;

    double em = 0;
    const QFont font = DeviceFont(dev, &em);
    const QFontMetricsF metrics(font);
    const double extra = GdiDeviceLength(dev, dc.charExtra, 0);
    const TextAdvances advances = Advances(dev, text, dx, metrics, extra);
    const double width = advances.width;
    if (!std::isfinite(width))
        return;

    const QPointF origin = t.map(reference);
    if (!OriginInRange(origin))
        return;
    const QPointF start = AlignmentOffset(dc.textAlign, width, metrics);

    const double angle = dc.font.escapement / 10.0;
    QTransform place;
    place.translate(origin.x(), origin.y());
    place.rotate(-angle);
    const QRectF box(start.x(), start.y() - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    const QPolygonF glyphBoxes = place.map(QPolygonF(box));
    if (!GdiBeginPaint(dev, glyphBoxes.boundingRect(), GdiTextCost(text.size(), glyphBoxes, QRectF(GdiImageArea(dev)))))
        return;
    QPainter& p = dev.painter;
    if (rect && (options & U_ETO_CLIPPED))
        p.setClipRect(deviceRect, dc.clipped ? Qt::IntersectClip : Qt::ReplaceClip);
    // The same placing on the image, the image's offset taken off the
    // reference point before the turn, so the glyphs land where they do in the
    // whole picture.
    QTransform onImage;
    onImage.translate(origin.x() - dev.origin.x(), origin.y() - dev.origin.y());
    onImage.rotate(-angle);
    p.setTransform(onImage);
    if (dc.bkMode == U_OPAQUE && !(rect && (options & U_ETO_OPAQUE)))
        p.fillRect(box, QColor::fromRgb(dc.bkColour));
    p.setFont(font);
    p.setPen(QColor::fromRgb(dc.textColour));
    DrawCharacters(p, text, start, advances, dx.empty() && extra == 0 && !advances.justified);
    p.setTransform(GdiImageTransform(dev));

    const unsigned horizontal = dc.textAlign & kHorizontalAlign;
    if (updateCp && horizontal != U_TA_CENTER)
        MoveCurrentPosition(dc, t, place, horizontal == U_TA_RIGHT ? -width : width);
}
