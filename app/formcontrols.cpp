#include "app/formcontrols.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/clientarea.h"
#include "app/controlnumbers.h"
#include "base/fileerror.h"
#include "colour/colourcode.h"
#include "colour/numbertext.h"

QString Cut250(const QString& name)
{
    return name.left(250);
}

FormControls::FormControls(QWidget* window, std::function<void(const QString& message)> showError)
    : window_(window), showError_(std::move(showError))
{ }

SurfaceItem& FormControls::Label(int n)
{
    return client_->surface.items[static_cast<std::size_t>(n)];
}

SurfaceItem& FormControls::Image1()
{
    return client_->surface.items[kImage1Item];
}

std::int32_t FormControls::Pixel(int x, int y) const
{
    const QWidget* vp = client_->viewport();
    if (x < 0 || y < 0 || x >= vp->width() || y >= vp->height())
        return -1;
    if (vp->childAt(x, y) != nullptr)   // only visible children are found
        return -1;
    return client_->surface.Pixel(x, y);
}

void FormControls::SetPixel(int x, int y, std::int32_t code)
{
    if (Pixel(x, y) == -1)   // the surface itself never holds -1
        return;
    if (client_->surface.SetPixel(x, y, code))
        client_->viewport()->update(x, y, 1, 1);
}

void FormControls::SetLabelVisible(int n, bool visible)
{
    SurfaceItem& l = Label(n);
    if (l.visible == visible)
        return;
    l.visible = visible;
    client_->RenderContent(l.rect);
    client_->UpdateExtent();
}

void FormControls::SetLabelCaption(int n, const QString& caption)
{
    SurfaceItem& l = Label(n);
    const QRect old = l.rect;
    l.text = caption;
    // A label sizes itself to its caption; an empty caption measures as one blank.
    const QFontMetrics fm(l.font);
    l.rect.setWidth(caption.isEmpty() ? 4 : fm.horizontalAdvance(caption));
    client_->RenderContent(old.united(l.rect));
    client_->UpdateExtent();
}

void FormControls::SetLabelColour(int n, std::int32_t code)
{
    SurfaceItem& l = Label(n);
    l.colour = QColor::fromRgb(CodeToRgb(code));
    client_->RenderContent(l.rect);
}

void FormControls::MoveItem(int item, int left, int top)
{
    SurfaceItem& it = client_->surface.items[static_cast<std::size_t>(item)];
    const QRect old = it.rect;
    it.rect.moveTo(left, top);
    client_->RenderContent(old);
    client_->RenderContent(it.rect);
    client_->UpdateExtent();
}

void FormControls::SetWindowColour(QColor colour)
{
    // Only the surface shows the window's colour; the child widgets keep the
    // system's colours.
    client_->surface.SetWindowColour(colour);
    client_->viewport()->update();
}

void FormControls::SetPicture(const QImage& picture)
{
    Image1().picture = picture;
    client_->RenderContent(Image1().rect);
}

void FormControls::SetImage1Visible(bool visible)
{
    if (Image1().visible == visible)
        return;
    Image1().visible = visible;
    client_->RenderContent(Image1().rect);
    client_->UpdateExtent();
}

void FormControls::SetFieldText(int n, const QString& text)
{
    Edit(n)->setText(text);
    Edit(n)->setCursorPosition(0);
}

void FormControls::ShowChannels(int firstField, std::int32_t blue, std::int32_t green, std::int32_t red)
{
    const ChannelTexts t = ChannelDisplay(blue, green, red);
    SetFieldText(firstField, QString::fromStdString(t.blue));
    SetFieldText(firstField + 1, QString::fromStdString(t.green));
    SetFieldText(firstField + 2, QString::fromStdString(t.red));
    SetFieldText(firstField + 3, QString::fromStdString(t.sum));
    if (t.ratio)
        SetFieldText(firstField + 4, QString::fromStdString(*t.ratio));
}

void FormControls::ShowFieldColour(int n, std::int32_t code)
{
    QLineEdit* field = Edit(n);
    QPalette p = field->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(CodeToRgb(code)));
    field->setPalette(p);
}

void FormControls::HideControl(QWidget* control)
{
    // The focus goes to the window itself rather than on to the next field.
    // The window then stays the focus widget, so Qt gives the focus back to
    // it, not to the first field, when the window is activated again.
    if (control->hasFocus())
        window_->setFocus(Qt::OtherFocusReason);
    control->hide();
}

void FormControls::UpdateExtent()
{
    client_->UpdateExtent();
}

void FormControls::Guarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const FileError& e) {
        showError_(QString::fromUtf8(e.what()));
    }
}
