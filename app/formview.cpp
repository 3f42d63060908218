/*
 * Carries out the presenters' requests on real widgets and on the client area's surface. Changes
 * to surface items share one path: the surface is altered and answers with the region it rendered
 * anew, which RepaintRendered passes to the client area. Requests about controls go through the
 * numbered arrays, where a slot that is still empty first triggers the deferred build. The client
 * area pointer starts null and is used without a check, so SetClientArea has to come before any
 * call that touches the surface, the scrolling or a control's visibility.
 */
#include "app/formview.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/clientarea.h"
#include "app/deferredbuild.h"
#include "app/picturedialog.h"
#include "app/tabledialog.h"
#include "app/windowframe.h"
#include "colour/colourcode.h"
#include "form/formlook.h"
#include "form/redrawrules.h"
#include "loader/pictureloader.h"

FormView::FormView(QWidget* window, std::function<void(const QString& message)> showError)
    : window_(window), showError_(std::move(showError))
{ }

// Called by Built when an array slot is still null. With no deferred builder set the slot stays
// null, and the caller gets nullptr.
void FormView::BuildDeferred() const
{
    if (deferred_ != nullptr)
        deferred_->Ensure();
}

QWidget* FormView::Widget(Control control) const
{
    switch (control.kind) {
    case Control::kField: return Edit(control.n);
    case Control::kButton: return Button(control.n);
    case Control::kHelpBox: return Memo(control.n);
    }
    // A kind without a case above ends here. Show, Hide and Focus use the result unchecked, so a
    // new kind needs its own case.
    return nullptr;
}

const SurfaceItem& FormView::Label(int n) const
{
    return client_->surface.Item(n);
}

std::int32_t FormView::Pixel(std::int32_t x, std::int32_t y) const
{
    return client_->surface.Pixel(x, y);
}

void FormView::SetPixel(std::int32_t x, std::int32_t y, std::int32_t code)
{
    if (client_->surface.SetPixel(x, y, code))
        client_->viewport()->update(x, y, 1, 1);
}

void FormView::RepaintRendered(const QRegion& rendered, bool extentChanged)
{
    client_->Repaint(rendered);
    // Captions, moves and visibility pass true; colours and pictures pass false and leave the
    // scroll ranges alone.
    if (extentChanged)
        client_->UpdateExtent();
}

void FormView::SetItemVisible(int item, bool visible)
{
    // Asking for the state the item already has renders nothing and leaves the extent alone.
    if (Label(item).visible != visible)
        RepaintRendered(client_->surface.SetVisible(item, visible), true);
}

void FormView::SetItemCaption(int item, const std::string& caption)
{
    RepaintRendered(client_->surface.SetCaption(item, QString::fromStdString(caption)), true);
}

void FormView::SetItemColour(int item, std::int32_t code)
{
    RepaintRendered(client_->surface.SetColour(item, QColor::fromRgb(CodeToRgb(code))), false);
}

void FormView::MoveItem(int item, int left, int top)
{
    RepaintRendered(client_->surface.Move(item, {left, top}), true);
}

ItemBox FormView::ItemBounds(int item) const
{
    const QRect r = Label(item).rect;
    // Width and height are passed on, not right() and bottom(): in QRect, left 10 with width 5
    // gives right() 14, not 15.
    return {r.left(), r.top(), r.width(), r.height()};
}

void FormView::SetWindowColour(WindowColour colour)
{
    // Only the surface shows the window's colour; the child widgets keep the
    // system's colours.
    const QColor c =
        colour == WindowColour::kStartGreen ? StartGreen() : QApplication::palette().color(QPalette::Button);
    RepaintRendered(client_->surface.SetWindowColour(c), false);
}

void FormView::SetPicture(const QImage& picture)
{
    RepaintRendered(client_->surface.SetPicture(kImage1Item, picture), false);
}

void FormView::ShowPicture(const std::string& fileName)
{
    // Image1 shows the picture's top-left corner at its natural size and
    // nothing beyond its own area, so only that much is ever rendered.
    const std::unique_ptr<PictureSource> picture = OpenPicture(fileName);
    SetPicture(picture->Render(PictureView::TopLeft(picture->Size(), Image1().rect.size())));
}

std::string FormView::FieldText(int field) const
{
    return Edit(field)->text().toStdString();
}

void FormView::SetFieldText(int field, const std::string& text)
{
    Edit(field)->setText(QString::fromStdString(text));
    // setText leaves the cursor at the end, so a text wider than the field would show its tail;
    // position 0 brings its start into view.
    Edit(field)->setCursorPosition(0);
}

void FormView::SetFieldColour(int field, std::int32_t code)
{
    QLineEdit* e = Edit(field);
    // Works on a copy of the field's palette and replaces only Base, so its text and selection
    // colours stay.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(CodeToRgb(code)));
    e->setPalette(p);
}

void FormView::Show(Control control)
{
    Widget(control)->show();
    client_->ControlsChanged();
}

void FormView::Hide(Control control)
{
    // The focus goes to the window itself rather than on to the next field.
    // The window then stays the focus widget, so Qt gives the focus back to
    // it, not to the first field, when the window is activated again.
    QWidget* w = Widget(control);
    // Has to be tested before hide(), since hiding a focused widget makes Qt move the focus on by
    // itself.
    if (w->hasFocus())
        window_->setFocus(Qt::OtherFocusReason);
    w->hide();
    client_->ControlsChanged();
}

void FormView::HideUncovering(Control control)
{
    // Taken before Hide, so the area matches the geometry and scroll offset the control was shown
    // with.
    const QRect covered = UncoveredByControl(Widget(control)->geometry(), client_->ScrollOffset());
    Hide(control);
    // What lay under the control is drawn anew, so marker dots there are gone.
    client_->RenderContent(covered);
    client_->UpdateExtent();
}

void FormView::Focus(Control control)
{
    Widget(control)->setFocus();
}

void FormView::UpdateExtent()
{
    client_->UpdateExtent();
}

void FormView::ScrollToOrigin()
{
    client_->SetScrollOffset({0, 0});
}

void FormView::Maximise()
{
    // The flag is added to the present state, so other state bits, such as minimised, are kept.
    if (!(window_->windowState() & Qt::WindowMaximized))
        window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
}

// The leading :: selects the free function; without it the name would find this method, which
// takes no argument.
void FormView::SetRestoredBounds()
{
    ::SetRestoredBounds(window_);
}

namespace {

std::optional<std::string> Utf8(const std::optional<QString>& name)
{
    // Cancel stays nullopt, while a name that is present but empty stays a present, empty string.
    return name ? std::optional(name->toStdString()) : std::nullopt;
}

}   // namespace

std::optional<std::string> FormView::AskPictureFile(const std::string& preset)
{
    const QString name = QString::fromStdString(preset);
    return Utf8(pictureDialogHook ? pictureDialogHook(name) : RunPictureDialog(window_, name));
}

std::optional<std::string> FormView::AskTableFile(const std::string& preset)
{
    const QString name = QString::fromStdString(preset);
    return Utf8(tableDialogHook ? tableDialogHook(name) : RunTableDialog(window_, name));
}

void FormView::ShowError(const std::string& message)
{
    showError_(QString::fromStdString(message));
}
