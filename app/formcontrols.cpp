/*
 * Turns requests made by control number into changes of Qt widgets or of the drawn surface. A
 * surface change goes through Show, which hands the region returned by the surface to the client
 * area for repainting and, where size or visibility may differ, has the scroll ranges worked out
 * again. Fields, buttons and help boxes come from arrays whose accessors run the deferred build
 * when an entry is still null. The client area must be set before a surface or pixel method is
 * called, since client_ starts out null.
 */
#include "app/formcontrols.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/clientarea.h"
#include "app/deferredbuild.h"
#include "base/fileerror.h"
#include "colour/colourcode.h"
#include "colour/numbertext.h"
#include "surface/redrawrules.h"

QString Cut250(const QString& name)
{
    // A shorter name comes back whole. The count is in UTF-16 units, so a character outside the
    // basic plane uses two of the 250.
    return name.left(250);
}

FormControls::FormControls(QWidget* window, std::function<void(const QString& message)> showError)
    : window_(window), showError_(std::move(showError))
{ }

void FormControls::BuildDeferred() const
{
    // With no builder set, nothing is built and Built returns the null it found.
    if (deferred_ != nullptr)
        deferred_->Ensure();
}

const SurfaceItem& FormControls::Label(int n) const
{
    return client_->surface.Item(n);
}

const SurfaceItem& FormControls::Image1() const
{
    return client_->surface.Item(kImage1Item);
}

std::int32_t FormControls::Pixel(int x, int y) const
{
    const QWidget* vp = client_->viewport();
    // The upper bounds are exclusive: in a viewport 100 wide, x = 99 is the last column and x =
    // 100 gives -1.
    if (x < 0 || y < 0 || x >= vp->width() || y >= vp->height())
        return -1;
    if (vp->childAt(x, y) != nullptr)   // only visible children are found
        return -1;
    return client_->surface.Pixel(x, y);
}

void FormControls::SetPixel(int x, int y, std::int32_t code)
{
    // Reading first applies Pixel's bounds and child tests to writing too, so a point under a
    // visible control is left alone.
    if (Pixel(x, y) == -1)   // the surface itself never holds -1
        return;
    if (client_->surface.SetPixel(x, y, code))
        client_->viewport()->update(x, y, 1, 1);
}

void FormControls::Show(const QRegion& rendered, bool extentChanged)
{
    client_->Repaint(rendered);
    if (extentChanged)
        client_->UpdateExtent();
}

void FormControls::SetLabelVisible(int n, bool visible)
{
    // An unchanged visibility costs neither rendering nor new scroll ranges.
    if (Label(n).visible != visible)
        Show(client_->surface.SetVisible(n, visible), true);
}

void FormControls::SetLabelCaption(int n, const QString& caption)
{
    Show(client_->surface.SetCaption(n, caption), true);
}

void FormControls::SetLabelColour(int n, std::int32_t code)
{
    Show(client_->surface.SetColour(n, QColor::fromRgb(CodeToRgb(code))), false);
}

void FormControls::MoveItem(int item, int left, int top)
{
    Show(client_->surface.Move(item, {left, top}), true);
}

void FormControls::SetWindowColour(QColor colour)
{
    // Only the surface shows the window's colour; the child widgets keep the
    // system's colours.
    Show(client_->surface.SetWindowColour(colour), false);
}

void FormControls::SetPicture(const QImage& picture)
{
    Show(client_->surface.SetPicture(kImage1Item, picture), false);
}

void FormControls::SetImage1Visible(bool visible)
{
    // The picture is a surface item like the labels, so the label path serves it with its own
    // index.
    SetLabelVisible(kImage1Item, visible);
}
void FormControls::SetFieldText(int n, const QString& text)
{
    Edit(n)->setText(text);
    Edit(n)->setCursorPosition(0);
}

void FormControls::ShowChannels(int firstField, std::int32_t blue, std::int32_t green, std::int32_t red)
{
    // With firstField 10, blue goes to Edit 10, green to 11, red to 12, the sum to 13 and the
    // ratio to 14.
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
    // Works on a copy of the field's palette, so the roles other than Base keep their colours.
    QPalette p = field->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(CodeToRgb(code)));
    field->setPalette(p);
}

void FormControls::ShowEdit(int n)
{
    Edit(n)->show();
}

void FormControls::ShowButton(int n)
{
    Button(n)->show();
}

void FormControls::ShowMemo(int n)
{
    Memo(n)->show();
}

void FormControls::FocusEdit(int n)
{
    Edit(n)->setFocus();
}

void FormControls::FocusButton(int n)
{
    Button(n)->setFocus();
}

QString FormControls::FieldText(int n) const
{
    return Edit(n)->text();
}

void FormControls::HideControl(QWidget* control)
{
    // The focus goes to the window itself rather than on to the next field.
    // The window then stays the focus widget, so Qt gives the focus back to
    // it, not to the first field, when the window is activated again.
    if (control->hasFocus())
        window_->setFocus(Qt::OtherFocusReason);
    // Hiding comes after the focus has moved, because Qt passes the focus along as soon as a
    // focused widget hides.
    control->hide();
}

void FormControls::HideUncovering(QWidget* control)
{
    // The geometry is relative to the viewport, so the scroll offset goes with it to find the area
    // to render.
    const QRect covered = UncoveredByControl(control->geometry(), client_->ScrollOffset());
    HideControl(control);
    // What lay under the control is drawn anew, so marker dots there are gone.
    client_->RenderContent(covered);
    client_->UpdateExtent();
}

void FormControls::UpdateExtent()
{
    client_->UpdateExtent();
}

void FormControls::ScrollToOrigin()
{
    client_->SetScrollOffset({0, 0});
}

void FormControls::Guarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const FileError& e) {
        // Other exception types pass through to the caller.
        showError_(QString::fromUtf8(e.what()));
    }
}
