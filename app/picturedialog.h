// app/picturedialog.h — OpenPictureDialog1: the file-open dialog for pictures,
// with a preview of the selected file beside the file list.
#pragma once

#include <memory>
#include <optional>

#include <QDialog>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include "app/previewrules.h"
#include "picture/picturesource.h"

class QLabel;
class QToolButton;

// The dialog's filter: pairs of a shown text and ";"-separated patterns, all
// joined by "|".
inline constexpr const char* kPictureFilter =
    "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// Where the preview box draws a picture: at its natural size and centred when
// it fits; otherwise scaled down, proportions kept, to the box's width when the
// picture is wider than tall and to its height otherwise, at the top left.
QRect PreviewRect(QSize picture, QSize box);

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

// The panel beside the file list; it loads the selected file with the
// program's own picture loader and never reports a failure.
class PicturePreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit PicturePreviewPanel(QWidget* parent = nullptr);
    // Loads the file and shows it, or "(None)"; an empty path or a folder
    // shows "(None)" too.
    void ShowFile(const QString& path);
    // Shows the file when it is not the one last shown, or when it has come
    // or gone since.
    void Follow(const QString& path);
    // The file last shown, or empty.
    const QString& ShownFile() const { return shownPath_; }
    QLabel* Caption() const { return caption_; }
    PreviewBox* Box() const { return box_; }
    QToolButton* PreviewButton() const { return button_; }
    void OpenPreview();

private:
    QLabel* caption_;
    PreviewBox* box_;
    QToolButton* button_;
    QString shownPath_;          // the file last shown, or empty
    bool shownExists_ = false;   // it was a file when it was shown
};

// Runs the dialog with the file name preset; the chosen full path, or nothing on Cancel.
std::optional<QString> RunPictureDialog(QWidget* parent, const QString& preset);
