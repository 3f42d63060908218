// Text output on a GdiDevice: the selected font scaled through the transforms,
// the text alignment with its reference point, opaque backgrounds and per
// character advances. Fonts come from the system's font matching; without
// anti-aliasing, as on the platform.
#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>

#include "gdi/gdidraw.h"

namespace {

constexpr double kMaxFontPixels = 4096;

QFont DeviceFont(const GdiDevice& dev, double* emPixels)
{
    const GdiFont& f = dev.dc.font;
    double height = GdiDeviceLength(dev, 0, std::fabs(double(f.height)));
    if (f.height == 0)
        height = 16;      // the platform's default font height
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

}  // namespace

void GdiTextOut(GdiDevice& dev, QPointF reference, const QString& text, std::span<const double> dx,
                unsigned options, const QRectF* rect)
{
    GdiDc& dc = dev.dc;
    const QTransform t = GdiLogicalToDevice(dev);
    const bool updateCp = dc.textAlign & U_TA_UPDATECP;
    if (updateCp)
        reference = dc.position;
    QRectF deviceRect;
    if (rect)
        deviceRect = QRectF(GdiDeviceRect(dev, rect->topLeft(), rect->bottomRight()));
    if (rect && (options & U_ETO_OPAQUE) && !dc.pathOpen && GdiBeginPaint(dev, deviceRect))
        dev.painter.fillRect(deviceRect, QColor::fromRgb(dc.bkColour));
    if (text.isEmpty() || (options & U_ETO_GLYPH_INDEX) || dc.pathOpen)
        return;

    double em = 0;
    const QFont font = DeviceFont(dev, &em);
    const QFontMetricsF metrics(font);
    const double extra = GdiDeviceLength(dev, dc.charExtra, 0);
    // Justification, for text without advances of its own: the break extra,
    // rounded to whole pixels, spread evenly over the break characters
    // (spaces), the pixels left over one each to the first breaks.
    const bool justified = dx.empty() && dc.breakCount > 0 && dc.breakExtra != 0;
    long perBreak = 0, leftOver = 0;
    if (justified) {
        const double length = std::min(GdiDeviceLength(dev, dc.breakExtra, 0), 1e7);
        const long total = std::lround(length) * (dc.breakExtra < 0 ? -1 : 1);
        perBreak = total / dc.breakCount;
        leftOver = total - perBreak * dc.breakCount;
    }
    std::vector<double> advances(std::size_t(text.size()));
    double width = 0;
    const double logicalToDevice = GdiDeviceLength(dev, 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::size_t k = std::size_t(i);
        advances[k] = k < dx.size() ? dx[k] * logicalToDevice : metrics.horizontalAdvance(text[i]) + extra;
        if (justified && text[i] == u' ') {
            const long step = leftOver > 0 ? 1 : leftOver < 0 ? -1 : 0;
            advances[k] += double(perBreak + step);
            leftOver -= step;
        }
        width += advances[k];
    }
    if (!std::isfinite(width))
        return;

    const QPointF origin = t.map(reference);
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()) || std::fabs(origin.x()) > 1e7 ||
        std::fabs(origin.y()) > 1e7)
        return;
    double x = 0;
    const unsigned horizontal = dc.textAlign & 6u;
    if (horizontal == U_TA_CENTER)
        x = -width / 2;
    else if (horizontal == U_TA_RIGHT)
        x = -width;
    double baseline = metrics.ascent();
    const unsigned vertical = dc.textAlign & 24u;
    if (vertical == U_TA_BASELINE)
        baseline = 0;
    else if (vertical == U_TA_BOTTOM)
        baseline = -metrics.descent();

    const double angle = dc.font.escapement / 10.0;
    QTransform place;
    place.translate(origin.x(), origin.y());
    place.rotate(-angle);
    const QRectF box(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    if (!GdiBeginPaint(dev, place.mapRect(box)))
        return;
    QPainter& p = dev.painter;
    if (rect && (options & U_ETO_CLIPPED))
        p.setClipRect(deviceRect, dc.clipped ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setTransform(place);
    if (dc.bkMode == U_OPAQUE && !(rect && (options & U_ETO_OPAQUE)))
        p.fillRect(box, QColor::fromRgb(dc.bkColour));
    p.setFont(font);
    p.setPen(QColor::fromRgb(dc.textColour));
    if (dx.empty() && extra == 0 && !justified) {
        p.drawText(QPointF(x, baseline), text);
    } else {
        double pen = x;
        for (qsizetype i = 0; i < text.size(); ++i) {
            p.drawText(QPointF(pen, baseline), QString(text[i]));
            pen += advances[std::size_t(i)];
        }
    }
    p.resetTransform();

    if (updateCp && horizontal != U_TA_CENTER) {
        const double move = horizontal == U_TA_RIGHT ? -width : width;
        const QPointF end = place.map(QPointF(move, 0));
        bool invertible = false;
        const QTransform back = t.inverted(&invertible);
        if (invertible)
            dc.position = back.map(end);
    }
}
