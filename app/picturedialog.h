// app/picturedialog.h — OpenPictureDialog1: the file-open dialog for pictures,
// with a preview of the selected file beside the file list.
#pragma once

#include <optional>

#include <QString>
#include <QWidget>

class PreviewBox;
class QLabel;
class QToolButton;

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
