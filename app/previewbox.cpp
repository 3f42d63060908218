/*
 * Setting a picture only stores it and schedules a repaint; painting then fits it inside the
 * border and draws it from a cached image.
 */
#include "app/previewbox.h"

#include <QPainter>

#include "form/previewrules.h"

QString PreviewCaption(const PreviewPicture& picture)
{
    QString caption = QStringLiteral("Picture:");
    if (picture)
        caption += QStringLiteral(" (%1x%2)").arg(picture->Size().width()).arg(picture->Size().height());
    return caption;
}

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewBox"));
    setMinimumSize(150, 150);
}

void PreviewBox::SetPicture(const PreviewPicture& picture)
{
    picture_ = picture;
    // RenderedAt compares sizes only, so without this a new picture of the same fitted size would
    // show the old image.
    shown_ = QImage();
    update();
}

const QImage& RenderedAt(const PictureSource& picture, QSize size, QImage& shown)
{
    if (shown.size() != size)
        shown = picture.Render(PictureView::Whole(size));
    return shown;
}

void PreviewBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Dark));
    // The outline is drawn one pixel beyond the rectangle's width and height, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (!picture_) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(inner, Qt::AlignCenter, QStringLiteral("(None)"));
        return;
    }
    // A 150 x 150 box leaves 148 x 148 inside; a 16384 x 8192 picture then gets 148 x 74.
    const QRect at = PreviewRect(picture_->Size(), inner.size());
    if (!at.isEmpty())
        p.drawImage(at.translated(inner.topLeft()).topLeft(), RenderedAt(*picture_, at.size(), shown_));
}

void PreviewBox::mouseDoubleClickEvent(QMouseEvent*)
{
    if (picture_)
        emit doubleClicked();
}
