// app/previewbox.h — the picture dialog's preview box: what it holds, its
// caption, and the box that draws the picture beside the file list.
#pragma once

#include <memory>

#include <QImage>
#include <QString>
#include <QWidget>

#include "picture/picturesource.h"

// What the preview holds: the picture of a file that loaded (an empty picture
// too, whose size is 0 x 0), or null when no file loaded. Only what the box or
// the Preview window shows of it is ever rendered.
using PreviewPicture = std::shared_ptr<const PictureSource>;

// The caption above the preview: "Picture:", and " (WxH)" with the size the
// file declares when it loaded.
QString PreviewCaption(const PreviewPicture& picture);

// The preview box: the picture, or "(None)" in its middle when no file loaded.
// An empty picture shows the box's background alone. The picture is rendered
// at the size the box shows it, again only when that size changes.
class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent = nullptr);
    void SetPicture(const PreviewPicture& picture);
    const PreviewPicture& Picture() const { return picture_; }
signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    PreviewPicture picture_;
    QImage shown_;   // the picture as last rendered for the box
};

// The picture rendered whole at `size`, kept in `shown` until the size changes.
const QImage& RenderedAt(const PictureSource& picture, QSize size, QImage& shown);
