// app/formcontrols.h — the window's controls as its tools see them: the fields,
// buttons and help boxes by number, the surface items, the pixels of the
// client area, and the one error path. TForm1 creates the controls and hands
// this to each tool; the tools change the window only through it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "app/controlnumbers.h"
#include "surface/windowsurface.h"

class ClientArea;
class DeferredBuild;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Keeps the first 250 characters, as every file-name assignment does.
QString Cut250(const QString& name);

class FormControls {
public:
    // `window` takes the focus when a focused control hides; `showError`
    // shows the error box of a failed handler.
    FormControls(QWidget* window, std::function<void(const QString& message)> showError);

    // Edit(1) .. Edit(55), Button(1) .. Button(4), Memo(1) .. Memo(5); Label(n)
    // is the surface item of Label1 .. Label36, and Image1() the picture area.
    // A control the start screen does not show is built on first request, if
    // the window has not built it yet.
    QLineEdit* Edit(int n) const { return Built(edits_[static_cast<std::size_t>(n)]); }
    QPushButton* Button(int n) const { return Built(buttons_[static_cast<std::size_t>(n)]); }
    QPlainTextEdit* Memo(int n) const { return Built(memos_[static_cast<std::size_t>(n)]); }
    const SurfaceItem& Label(int n) const;
    const SurfaceItem& Image1() const;
    QWidget* Window() const { return window_; }

    // The window surface in client coordinates: -1 outside the visible client
    // area and under a visible child widget.
    std::int32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::int32_t code);

    // Item changes; the surface renders what each covers, and the screen
    // shows it.
    void SetLabelVisible(int n, bool visible);
    void SetLabelCaption(int n, const QString& caption);
    void SetLabelColour(int n, std::int32_t code);
    void MoveItem(int item, int left, int top);
    void SetWindowColour(QColor colour);
    void SetPicture(const QImage& picture);
    void SetImage1Visible(bool visible);

    // The tools show, focus and read the controls by number through these,
    // never through the widgets themselves.
    void ShowEdit(int n);
    void ShowButton(int n);
    void ShowMemo(int n);
    void FocusEdit(int n);
    void FocusButton(int n);
    QString FieldText(int n) const;

    // A field shows a new text from its start, as a program-set text does.
    void SetFieldText(int n, const QString& text);
    // Blue, green, red, their sum and the ratio into five fields from
    // `firstField`; the ratio field keeps its text when there is no ratio.
    void ShowChannels(int firstField, std::int32_t blue, std::int32_t green, std::int32_t red);
    void ShowFieldColour(int n, std::int32_t code);
    // Hides a field, button or help box; when it had the focus, no control keeps it.
    void HideControl(QWidget* control);
    // Hides a help box and renders what lay under it anew.
    void HideUncovering(QWidget* control);
    // The scroll ranges after controls were shown or hidden.
    void UpdateExtent();
    void ScrollToOrigin();

    // Runs a handler body; a FileError shows the error box and ends the body.
    // What the body did before the throw stays done.
    void Guarded(const std::function<void()>& body);

    // The decimal separator of the user's locale (the window reads it).
    const std::string& DecimalSeparator() const { return decimalSeparator_; }
    void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }

    // The window hands over what it creates: the client area, what builds the
    // controls the start screen does not show, and each control as it is built.
    void SetClientArea(ClientArea* client) { client_ = client; }
    ClientArea* Client() const { return client_; }
    void SetDeferredBuild(DeferredBuild* deferred) { deferred_ = deferred; }
    void SetEdit(int n, QLineEdit* edit) { edits_[static_cast<std::size_t>(n)] = edit; }
    void SetButton(int n, QPushButton* button) { buttons_[static_cast<std::size_t>(n)] = button; }
    void SetMemo(int n, QPlainTextEdit* memo) { memos_[static_cast<std::size_t>(n)] = memo; }

private:
    // Shows what the surface rendered anew; a change of size or visibility
    // changes the scroll ranges too.
    void Show(const QRegion& rendered, bool extentChanged);

    // `control` is an element of one of the arrays below, read again after the build.
    template <class Control> Control* Built(Control* const& control) const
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
