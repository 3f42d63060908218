// view/toolview.h — what a tool may do to the window: set and read a field's
// text, show, hide and focus a control, show, move, recolour and recaption an
// item, read and write a pixel of the client area, ask for a file, show an
// error. The tools' presenters speak only to this; the Qt window implements
// it once, and each presenter's tests give it a recording fake. No Qt here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// What the reader reads from and draws its marker dots on, in client
// coordinates. A point that is no part of the surface (outside the visible
// client area, or under a field, button or help box) reads as -1, and a dot
// written there shows nothing.
class PixelPlane {
public:
    virtual std::int32_t Pixel(std::int32_t x, std::int32_t y) const = 0;
    virtual void SetPixel(std::int32_t x, std::int32_t y, std::int32_t code) = 0;

protected:
    ~PixelPlane() = default;
};

// A child control of the window: an edit field, a button or a help box, by
// its role in view/controls.h.
struct Control {
    enum Kind { kField, kButton, kHelpBox };
    Kind kind;
    int n;
    bool operator==(const Control&) const = default;
};
constexpr Control Field(int n)
{
    return {Control::kField, n};
}
constexpr Control Button(int n)
{
    return {Control::kButton, n};
}
constexpr Control HelpBox(int n)
{
    return {Control::kHelpBox, n};
}

// An item's rectangle in content coordinates.
struct ItemBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ItemBox&) const = default;
};

// The colours the window's background takes: the start screen's green, and
// the system's button face once started.
enum class WindowColour { kStartGreen, kButtonFace };

class ToolView : public PixelPlane {
public:
    // A field's text (UTF-8), and a new one, shown from its start as a
    // program-set text is.
    virtual std::string FieldText(int field) const = 0;
    virtual void SetFieldText(int field, const std::string& text) = 0;
    // Texts into the fields from `firstField` on, in order; a field whose
    // text is nullopt keeps what it shows.
    void SetFieldTexts(int firstField, std::span<const std::optional<std::string>> texts)
    {
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (texts[k])
                SetFieldText(firstField + static_cast<int>(k), *texts[k]);
    }
    // A field's background in a colour code.
    virtual void SetFieldColour(int field, std::int32_t code) = 0;

    // Fields, buttons and help boxes. A hidden control that had the focus
    // leaves it with the window itself; a help box hidden `uncovering` has
    // what lay under it drawn anew.
    virtual void Show(Control control) = 0;
    virtual void Hide(Control control) = 0;
    virtual void HideUncovering(Control control) = 0;
    virtual void Focus(Control control) = 0;
    // The scroll ranges after controls or items were shown or hidden, and the
    // scroll position back to the content's origin.
    virtual void UpdateExtent() = 0;
    virtual void ScrollToOrigin() = 0;

    // Items: the labels, the swatches and the picture area.
    virtual void SetItemVisible(int item, bool visible) = 0;
    virtual void SetItemCaption(int item, const std::string& caption) = 0;
    virtual void SetItemColour(int item, std::int32_t code) = 0;
    virtual void MoveItem(int item, int left, int top) = 0;
    virtual ItemBox ItemBounds(int item) const = 0;

    // The window itself: its background, maximised, and the bounds it takes
    // when restored (none while it is maximised, minimised or full screen).
    virtual void SetWindowColour(WindowColour colour) = 0;
    virtual void Maximise() = 0;
    virtual void SetRestoredBounds() = 0;

    // The file dialogs, with the name preset: the chosen name, or nullopt
    // for Cancel.
    virtual std::optional<std::string> AskPictureFile(const std::string& preset) = 0;
    virtual std::optional<std::string> AskTableFile(const std::string& preset) = 0;
    // Shows the picture's top left corner in the picture area. An unusable
    // file throws FileError before anything changes.
    virtual void ShowPicture(const std::string& fileName) = 0;
    // The error box of a handler that met an unusable file.
    virtual void ShowError(const std::string& message) = 0;
    // The decimal separator of the user's locale.
    virtual std::string DecimalSeparator() const = 0;

protected:
    ~ToolView() = default;
};
