#include "app/picturedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "base/fileerror.h"
#include "loader/pictureloader.h"

namespace {

// The Preview window's margin in the window colour, on every side.
constexpr int kPreviewMargin = 5;

}   // namespace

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

QSize PreviewWindowSize(QSize picture, QSize room)
{
    const qint64 w = qint64(picture.width()) + 2 * qint64{kPreviewMargin};
    const qint64 h = qint64(picture.height()) + 2 * qint64{kPreviewMargin};
    return QSize(int(std::min<qint64>(w, room.width())), int(std::min<qint64>(h, room.height())));
}

PreviewWindow::PreviewWindow(PreviewPicture picture, QWidget* parent) : QDialog(parent), picture_(std::move(picture))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Preview"));
    setModal(true);
    setSizeGripEnabled(true);
    // Room on the screen for the inside of the window: its available area less
    // the frame the window manager puts around a window, taken from the window
    // that opens this one (this one has no frame until it is shown).
    QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QWidget* top = parent ? parent->window() : nullptr) {
        const QRect outer = top->frameGeometry(), inner = top->geometry();
        frame_ = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                          outer.bottom() - inner.bottom());
    }
    if (const QScreen* s = parent ? parent->screen() : screen())
        room = s->availableGeometry().size() - QSize(frame_.left() + frame_.right(), frame_.top() + frame_.bottom());
    resize(PreviewWindowSize(picture_ ? picture_->Size() : QSize(), room));
}

void PreviewWindow::Centre(const QMargins& frame)
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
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
    if (!framed_ && isVisible() && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && windowHandle()) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull()) {
            framed_ = true;
            if (frame != frame_)
                Centre(frame);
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
    if (path != shownPath_)
        ShowFile(path);
}

void PicturePreviewPanel::ShowFile(const QString& path)
{
    shownPath_ = path;
    PreviewPicture picture;
    if (QFileInfo(path).isFile()) {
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
    // The preview shows the file selected in the list, whichever way the
    // selection changes: a click, a typed name, a folder entered by Enter, the
    // history, the back, forward and up buttons, a double click, or files and
    // folders that vanish while they are shown.
    if (auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"))) {
        const auto follow = [panel, list] { panel->Follow(SelectedFile(*list)); };
        QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, panel, follow);
        QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, panel, follow);
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, panel, follow);
        QObject::connect(&dialog, &QFileDialog::directoryEntered, panel, follow);
    }

    dialog.selectFile(preset);
    panel->ShowFile(preset);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
