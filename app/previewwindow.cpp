#include "app/previewwindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "app/windowframe.h"
#include "form/previewrules.h"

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
