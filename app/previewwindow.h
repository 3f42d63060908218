// app/previewwindow.h — the modal "Preview" window that the picture dialog's
// preview opens.
#pragma once

#include <QDialog>
#include <QImage>
#include <QMargins>

#include "app/previewbox.h"

// The modal "Preview" window: the picture stretched to fill it, inside a
// 5-pixel margin in the window colour, with nothing drawn over it (no size
// grip: the frame resizes it); it opens at the picture's natural size, or as
// large as the screen's available area allows with the window's frame, title
// bar included, on it, centred on the screen (not on the dialog that opens
// it). Only the size shown is rendered.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(PreviewPicture picture, QWidget* parent);
    const QImage& Shown() const { return shown_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Places the window so that its outer bounds, `frame` around its inside,
    // lie in the middle of the screen's available area.
    void Centre(const QMargins& frame);
    void Fit(const QMargins& frame);

    PreviewPicture picture_;
    QImage shown_;          // the picture as last rendered for the window
    QMargins frame_;        // the frame taken for the opening window: known, or assumed
    bool framed_ = false;   // the window manager has reported this window's frame
};
