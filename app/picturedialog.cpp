#include "app/picturedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeDatabase>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/filedialogfit.h"
#include "app/windowframe.h"
#include "base/fileerror.h"
#include "loader/pictureloader.h"

QRect PreviewRect(QSize picture, QSize box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return QRect(QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2), picture);
    const qint64 w = picture.width(), h = picture.height();
    if (w > h)
        return QRect(0, 0, box.width(), static_cast<int>(std::max<qint64>(1, h * box.width() / w)));
    return QRect(0, 0, static_cast<int>(std::max<qint64>(1, w * box.height() / h)), box.height());
}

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
    shown_ = QImage();
    update();
}

namespace {

// The picture rendered whole at `size`, kept in `shown` until the size changes.
const QImage& RenderedAt(const PictureSource& picture, QSize size, QImage& shown)
{
    if (shown.size() != size)
        shown = picture.Render(PictureView::Whole(size));
    return shown;
}

}   // namespace

void PreviewBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (!picture_) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(inner, Qt::AlignCenter, QStringLiteral("(None)"));
        return;
    }
    const QRect at = PreviewRect(picture_->Size(), inner.size());
    if (!at.isEmpty())
        p.drawImage(at.translated(inner.topLeft()).topLeft(), RenderedAt(*picture_, at.size(), shown_));
}

void PreviewBox::mouseDoubleClickEvent(QMouseEvent*)
{
    if (picture_)
        emit doubleClicked();
}

PreviewWindow::PreviewWindow(PreviewPicture picture, QWidget* parent) : QDialog(parent), picture_(std::move(picture))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Preview"));
    setModal(true);
    // Room on the screen for the window and its frame. This window has no
    // frame until it is shown, so the opening window's is taken; where that
    // is not known either, room is left for a title bar and a border.
    const QSize picked = picture_ ? picture_->Size() : QSize();
    const std::optional<QMargins> known = parent ? KnownFrame(*parent->window()) : QMargins();
    const int titleBar = parent ? TitleBarHeight(*parent) : 0;
    frame_ = known.value_or(AssumedFrame(titleBar));
    if (const QScreen* s = parent ? parent->screen() : screen())
        resize(PreviewWindowGeometry(picked, s->availableGeometry(), known, titleBar).size());
    else
        resize(PreviewWindowSize(picked, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
}

void PreviewWindow::Centre(const QMargins& frame)
{
    if (const QScreen* s = screen())
        setGeometry(CentredInside(size(), s->availableGeometry(), frame));
}

// Sizes the window for its picture with the frame the window manager reported,
// and centres it: the size chosen before it was shown took the opening
// window's frame, which may not have been known yet either.
void PreviewWindow::Fit(const QMargins& frame)
{
    if (const QScreen* s = screen())
        setGeometry(PreviewWindowGeometry(picture_ ? picture_->Size() : QSize(), s->availableGeometry(), frame, 0));
}

void PreviewWindow::showEvent(QShowEvent* e)
{
    // A dialog centres itself on the window that opens it just before it is
    // shown; this puts it, frame and all, in the middle of its screen instead.
    // A window is placed by its inside, and its frame is known only once the
    // window manager has framed it: until then it is taken to be the opening
    // window's, and once the window manager reports it, the window is centred
    // again if it differs.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    framed_ = !known.isNull();
    Centre(framed_ ? known : frame_);
    QDialog::showEvent(e);
}

bool PreviewWindow::event(QEvent* e)
{
    // The frame shows as a move or resize when the window manager moves the
    // window to frame it; when it frames it in place, as the first paint or
    // activation after the window is mapped, which come after the framing.
    const bool maybeFramed = e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Paint ||
                             e->type() == QEvent::WindowActivate;
    if (!framed_ && isVisible() && maybeFramed && windowHandle()) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull()) {
            framed_ = true;
            if (frame != frame_)
                Fit(frame);
        }
    }
    return QDialog::event(e);
}

void PreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QRect inside = rect().adjusted(kPreviewMargin, kPreviewMargin, -kPreviewMargin, -kPreviewMargin);
    if (picture_ && !inside.isEmpty() && !picture_->Size().isEmpty())
        p.drawImage(inside.topLeft(), RenderedAt(*picture_, inside.size(), shown_));
}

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

struct FilterChoice {
    QString text;
    QStringList patterns;
};

QList<FilterChoice> ParseFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<FilterChoice> choices;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        choices.append({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    return choices;
}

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
