// app/formview.h — the window as its tools see it: the ToolView that every
// presenter speaks to, made of the window's widgets, the client area's
// surface and its dialogs. It does what a presenter asks and nothing of its
// own; the controls are kept by their roles (view/controls.h) as the window
// builds them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QImage>
#include <QRegion>
#include <QString>

#include "surface/windowsurface.h"
#include "view/controls.h"
#include "view/toolview.h"

class ClientArea;
class DeferredBuild;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class FormView final : public ToolView {
public:
    // `window` takes the focus when a focused control hides; `showError`
    // shows the error box.
    FormView(QWidget* window, std::function<void(const QString& message)> showError);

    // Edit(1) .. Edit(55), Button(1) .. Button(4), Memo(1) .. Memo(5); Label(n)
    // is the surface item of Label1 .. Label36, and Image1() the picture area.
    // A control the start screen does not show is built on first request, if
    // the window has not built it yet.
    QLineEdit* Edit(int n) const { return Built(edits_[static_cast<std::size_t>(n)]); }
    QPushButton* Button(int n) const { return Built(buttons_[static_cast<std::size_t>(n)]); }
    QPlainTextEdit* Memo(int n) const { return Built(memos_[static_cast<std::size_t>(n)]); }
    QWidget* Widget(Control control) const;
    // A button as far as it is built: nullptr before.
    QPushButton* BuiltButton(int n) const { return buttons_[static_cast<std::size_t>(n)]; }
    const SurfaceItem& Label(int n) const;
    const SurfaceItem& Image1() const { return Label(kImage1Item); }
    QWidget* Window() const { return window_; }

    // The picture area shows `picture` from its top left.
    void SetPicture(const QImage& picture);

    // The window hands over what it creates: the client area, what builds the
    // controls the start screen does not show, and each control as it is built.
    void SetClientArea(ClientArea* client) { client_ = client; }
    ClientArea* Client() const { return client_; }
    void SetDeferredBuild(DeferredBuild* deferred) { deferred_ = deferred; }
    void SetEdit(int n, QLineEdit* edit) { edits_[static_cast<std::size_t>(n)] = edit; }
    void SetButton(int n, QPushButton* button) { buttons_[static_cast<std::size_t>(n)] = button; }
    void SetMemo(int n, QPlainTextEdit* memo) { memos_[static_cast<std::size_t>(n)] = memo; }
    void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }

    // Where tests stand in for the picture and table dialogs; nullopt is Cancel.
    std::function<std::optional<QString>(const QString& preset)> pictureDialogHook;
    std::function<std::optional<QString>(const QString& preset)> tableDialogHook;

    // ToolView.
    std::int32_t Pixel(std::int32_t x, std::int32_t y) const override;
    void SetPixel(std::int32_t x, std::int32_t y, std::int32_t code) override;
    std::string FieldText(int field) const override;
    void SetFieldText(int field, const std::string& text) override;
    void SetFieldColour(int field, std::int32_t code) override;
    void Show(Control control) override;
    void Hide(Control control) override;
    void HideUncovering(Control control) override;
    void Focus(Control control) override;
    void UpdateExtent() override;
    void ScrollToOrigin() override;
    void SetItemVisible(int item, bool visible) override;
    void SetItemCaption(int item, const std::string& caption) override;
    void SetItemColour(int item, std::int32_t code) override;
    void MoveItem(int item, int left, int top) override;
    ItemBox ItemBounds(int item) const override;
    void SetWindowColour(WindowColour colour) override;
    void Maximise() override;
    void SetRestoredBounds() override;
    std::optional<std::string> AskPictureFile(const std::string& preset) override;
    std::optional<std::string> AskTableFile(const std::string& preset) override;
    void ShowPicture(const std::string& fileName) override;
    void ShowError(const std::string& message) override;
    std::string DecimalSeparator() const override { return decimalSeparator_; }

private:
    // Repaints what the surface rendered anew; a change of an item's size or
    // visibility changes the scroll ranges too.
    void RepaintRendered(const QRegion& rendered, bool extentChanged);

    // `control` is an element of one of the arrays below, read again after the build.
    template <class W> W* Built(W* const& control) const
    {
        if (control == nullptr)
            BuildDeferred();
        return control;
    }
    void BuildDeferred() const;

    QWidget* window_;
    DeferredBuild* deferred_ = nullptr;   // what builds the controls the start screen does not show
    std::function<void(const QString&)> showError_;
    ClientArea* client_ = nullptr;
    std::array<QLineEdit*, kEditCount + 1> edits_{};
    std::array<QPushButton*, kButtonCount + 1> buttons_{};
    std::array<QPlainTextEdit*, kHelpBoxCount + 1> memos_{};
    std::string decimalSeparator_ = ",";
};
