#include "app/picturedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeDatabase>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/filedialogfit.h"
#include "app/previewbox.h"
#include "app/previewwindow.h"
#include "base/fileerror.h"
#include "form/previewrules.h"
#include "loader/pictureloader.h"

PicturePreviewPanel::PicturePreviewPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PicturePreviewPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    auto* top = new QHBoxLayout;
    caption_ = new QLabel(PreviewCaption(nullptr), this);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("PreviewButton"));
    button_->setToolTip(QStringLiteral("Preview"));
    button_->setAccessibleName(QStringLiteral("Preview"));
    button_->setText(QStringLiteral("…"));
    button_->setEnabled(false);
    top->addWidget(caption_, 1);
    top->addWidget(button_);
    box_ = new PreviewBox(this);
    layout->addLayout(top);
    layout->addWidget(box_, 1);
    connect(button_, &QToolButton::clicked, this, &PicturePreviewPanel::OpenPreview);
    connect(box_, &PreviewBox::doubleClicked, this, &PicturePreviewPanel::OpenPreview);
}

void PicturePreviewPanel::Follow(const QString& path)
{
    if (path != shownPath_ || QFileInfo(path).isFile() != shownExists_)
        ShowFile(path);
}

void PicturePreviewPanel::ShowFile(const QString& path)
{
    shownPath_ = path;
    shownExists_ = QFileInfo(path).isFile();
    PreviewPicture picture;
    if (shownExists_) {
        try {
            picture = OpenPicture(path.toStdString());
        } catch (const FileError&) {
            picture.reset();   // a preview never reports; it shows "(None)"
        }
    }
    box_->SetPicture(picture);
    caption_->setText(PreviewCaption(picture));
    button_->setEnabled(picture != nullptr);
}

void PicturePreviewPanel::OpenPreview()
{
    if (!box_->Picture())
        return;
    PreviewWindow window(box_->Picture(), this);
    window.exec();
}

namespace {

// The path of the file or folder selected in the dialog's list; empty when
// nothing is.
QString SelectedFile(const QListView& list)
{
    const QModelIndexList rows = list.selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.constFirst().data(QFileSystemModel::FilePathRole).toString();
}

}   // namespace

std::optional<QString> RunPictureDialog(QWidget* parent, const QString& preset)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);   // a typed name need not exist
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QList<FilterChoice> choices = ParseFilter(QString::fromLatin1(kPictureFilter));
    QStringList texts;
    for (const FilterChoice& c : choices)
        texts << c.text;
    dialog.setNameFilters(texts);
    // Qt reads patterns split by blanks; ours are split by ";", so the model's
    // filters are set from the choice itself whenever one is picked.
    auto apply = [&dialog, choices](const QString& text) {
        for (const FilterChoice& c : choices)
            if (c.text == text)
                if (auto* model = dialog.findChild<QFileSystemModel*>())
                    model->setNameFilters(c.patterns);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, apply);
    dialog.selectNameFilter(texts.constFirst());
    apply(texts.constFirst());

    auto* panel = new PicturePreviewPanel(&dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    // The preview shows the file that "Öppna" would open, whatever changes it:
    // a click in the list, a typed name, a folder entered by Enter, the
    // history, the back, forward and up buttons, or files and folders that
    // come or vanish while they are shown. A typed name is taken in the folder
    // the dialog shows, which need not be the program's current folder: the
    // dialog opens in the folder it last showed.
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const auto follow = [&dialog, panel, list, name] {
        panel->Follow(ChosenFile(dialog.directory().absolutePath(), name ? name->text() : QString(),
                                 list ? SelectedFile(*list) : QString()));
    };
    if (list) {
        QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, panel, follow);
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, panel, follow);
        QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, panel, follow);
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, panel, follow);
    }
    if (name)
        QObject::connect(name, &QLineEdit::textChanged, panel, follow);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, panel, follow);

    dialog.selectFile(preset);
    follow();
    QList<QMimeType> kinds;
    for (const QString& pattern : choices.constFirst().patterns)
        kinds << QMimeDatabase().mimeTypeForFile(pattern, QMimeDatabase::MatchExtension);
    OpenLargeEnough(dialog, kinds);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
