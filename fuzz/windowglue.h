// The window's rules wired together as the window wires them, with no widgets:
// a surface holding the picture area, four sample swatches and the test
// swatch; the pointer rules, whose events go to the swatch drag, the reader
// and the clicks; the help box rules; the start rules; the reader on the
// surface; the samples. The child controls (help boxes, fields, buttons) are
// rectangles that hide the surface beneath them, as widgets would.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "bloodsugar/samplesmodel.h"
#include "colour/colourcode.h"
#include "form/helpboxrules.h"
#include "form/pointerrules.h"
#include "form/redrawrules.h"
#include "form/startrules.h"
#include "reader/reader.h"
#include "surface/windowsurface.h"

// The visible client area, with both scroll bars taking their room.
inline constexpr QSize kView(784, 500);

// Items of the surface, in drawing order: the picture area, four sample
// swatches (rows 1 to 4, blank captions so that every pixel has a known
// colour) and the test swatch.
inline constexpr int kPictureItem = 0, kFirstSwatchItem = 1, kSwatchCount = 4, kTestSwatchItem = 5;
inline constexpr int kItemCount = 6;
inline constexpr std::array<QRect, kItemCount> kItemRects = {QRect(0, 208, 1000, 329), QRect(40, 260, 24, 16),
                                                             QRect(80, 260, 24, 16),   QRect(120, 260, 24, 16),
                                                             QRect(160, 260, 24, 16),  QRect(688, 136, 30, 22)};

// The start screen's green and the button face that follows Start.
inline constexpr std::int32_t kStartGreenCode = 888888, kButtonFaceCode = 216 * 65536 + 233 * 256 + 236;

// Every picture pixel has its own colour, from its place in the picture;
// neighbours differ in blue or green, and the sums cross 400 often.
inline std::int32_t PictureCode(int px, int py)
{
    const int blue = (px * 3) & 255, green = (py * 5) & 255, red = (px + py) & 255;
    return blue * 65536 + green * 256 + red;
}

// The child controls, in content coordinates: the help boxes 1 to 5 at the
// client area's origin (their text areas without border and scroll bar), the
// reader's fields and buttons and the key-capture field after Start, and
// Start before it. Later ones lie above earlier ones; the boxes above all.
struct Child {
    QRect rect;
    QRect text;    // a help box's text area; empty for the others
    int box = 0;   // 1 .. 5 for a help box
    bool visible = false;
};

inline QRect TextArea(QRect box, bool scrollBar)
{
    return box.adjusted(1, 1, scrollBar ? -17 : -1, -1);
}

inline std::vector<Child> Children()
{
    std::vector<Child> c;
    c.push_back({QRect(696, 488, 75, 25), {}, 0, true});   // Start, hidden by Start
    for (const QRect r :
         {QRect(120, 168, 41, 24), QRect(168, 168, 41, 24), QRect(216, 168, 41, 24), QRect(304, 168, 57, 24),
          QRect(448, 168, 73, 24), QRect(616, 168, 65, 25), QRect(688, 168, 65, 25), QRect(760, 112, 17, 24)})
        c.push_back({r, {}, 0, false});
    const std::array<QSize, kHelpBoxCount> sizes = {QSize(545, 513), QSize(545, 529), QSize(545, 529), QSize(529, 529),
                                                    QSize(545, 521)};
    for (int n = 1; n <= kHelpBoxCount; ++n) {
        const QRect r(QPoint(0, 0), sizes[static_cast<std::size_t>(n - 1)]);
        c.push_back({r, TextArea(r, n != 4), n, false});
    }
    return c;
}
inline constexpr std::size_t kStartChild = 0, kFirstFieldChild = 1, kFieldChildren = 8, kFirstBoxChild = 9;

inline const SampleTable& FixtureTable()
{
    static const SampleTable table = [] {
        SampleTable t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = {static_cast<std::int32_t>(20 + 10 * i), static_cast<std::int32_t>(250 - 9 * i),
                    static_cast<std::int32_t>(40 + 7 * i), static_cast<std::int32_t>(90 + 5 * i)};
        return t;
    }();
    return table;
}

class WindowGlue {
public:
    WindowGlue() : surface_(QColor::fromRgb(CodeToRgb(kStartGreenCode))), rules_(surface_), reader_(plane_)
    {
        surface_.Resize(kView);
        std::vector<SurfaceItem> items(kItemCount);
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].rect = kItemRects[i];
            items[i].text = QStringLiteral("    ");
        }
        items[kPictureItem].isPicture = true;
        items[kPictureItem].picture = Picture();
        items[kTestSwatchItem].visible = true;
        surface_.SetItems(std::move(items));
        ControlsChanged();
        // The first activation.
        start_.Activate();
        reader_.Activate();
        samples_.Activate();
        samples_.SetTable(FixtureTable());
    }

    // What the window gives the rules, and what it does with their answers.
    void Press(PointerButton b, QPointF p) { Deliver(rules_.Press(b, p)); }
    void SecondPress(PointerButton b, QPointF p) { Deliver(rules_.SecondPress(b, p)); }
    void Move(QPointF p, bool overControl) { Deliver(rules_.Move(p, overControl)); }
    void Release(PointerButton b, QPointF p, bool overControl) { Deliver(rules_.Release(b, p, overControl)); }
    void HoldLost() { Deliver(rules_.HoldLost()); }

    void Start()
    {
        surface_.SetWindowColour(QColor::fromRgb(CodeToRgb(kButtonFaceCode)));
        start_.Start();
        surface_.SetScroll({0, 0});
        for (std::size_t i = 0; i < kFieldChildren; ++i)
            children_[kFirstFieldChild + i].visible = true;
        children_[kStartChild].visible = false;
        ControlsChanged();
        surface_.SetVisible(kPictureItem, true);
    }
    // "Färgprover": after Start the swatches are filled and shown.
    void ShowSamples()
    {
        if (start_.OnFileCommand() == StartRules::FileCommand::Reminder)
            return;
        samples_.Show();
        for (int row = 1; row <= kSwatchCount; ++row) {
            const int item = kFirstSwatchItem + row - 1;
            surface_.SetColour(item, QColor::fromRgb(CodeToRgb(samples_.SwatchOf(row, ".").colour)));
            surface_.SetVisible(item, true);
        }
    }
    void Key(char32_t key)
    {
        if (const auto series = reader_.KeyStep(key); samples_.Shown() && series)
            (void)samples_.Estimate(*series, reader_.Reading(), ".");
    }
    void OpenBox(int n)
    {
        children_[kFirstBoxChild + static_cast<std::size_t>(n - 1)].visible = true;
        ControlsChanged();
    }
    // A click on box n's text area: hide it, and what it covered is drawn anew.
    void CloseBox(int n)
    {
        Child& box = children_[kFirstBoxChild + static_cast<std::size_t>(n - 1)];
        box.visible = false;
        ControlsChanged();
        surface_.RenderContent(UncoveredByControl(box.rect.translated(-surface_.Scroll()), surface_.Scroll()));
        help_.Closed();
    }
    void Scroll(QPoint offset) { surface_.SetScroll(offset); }
    // How far the window scrolls: its visible items and controls, right and down.
    QPoint ScrollRange() const
    {
        QRect extent = QRect(0, 0, 1, 1) | surface_.ItemsExtent();
        for (const Child& c : children_)
            if (c.visible)
                extent |= c.rect;
        return {std::max(0, extent.right() + 1 - kView.width()), std::max(0, extent.bottom() + 1 - kView.height())};
    }

    // The surface as the reader sees it: nothing under a child control, as
    // the surface knows them.
    std::int32_t ReadPixel(int x, int y) const { return surface_.Pixel(x, y); }

    const WindowSurface& Surface() const { return surface_; }
    const PointerRules& Rules() const { return rules_; }
    HelpBoxRules& Help() { return help_; }
    const StartRules& StartState() const { return start_; }
    const ReaderModel& Reader() const { return reader_; }
    const std::vector<Child>& ChildControls() const { return children_; }
    // The events of the last pointer step, as they were handled.
    const std::vector<PointerEvent>& Delivered() const { return delivered_; }
    // The rectangles the swatch drag rendered anew in the last step (content).
    const std::vector<QRect>& DragRendered() const { return dragRendered_; }
    void BeginStep()
    {
        delivered_.clear();
        dragRendered_.clear();
    }

private:
    // As the window does when it shows or hides a control: the surface learns
    // where the visible ones lie.
    void ControlsChanged()
    {
        std::vector<QRect> visible;
        for (const Child& c : children_)
            if (c.visible)
                visible.push_back(c.rect);
        surface_.SetControls(std::move(visible));
    }

    class Plane final : public PixelPlane {
    public:
        explicit Plane(WindowGlue& w) : w_(w) { }
        std::int32_t Pixel(std::int32_t x, std::int32_t y) const override { return w_.surface_.Pixel(x, y); }
        void SetPixel(std::int32_t x, std::int32_t y, std::int32_t code) override { w_.surface_.SetPixel(x, y, code); }

    private:
        WindowGlue& w_;
    };

    // Made once and shared by every run.
    static const QImage& Picture()
    {
        static const QImage picture = [] {
            QImage image(kItemRects[kPictureItem].size(), QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, CodeToRgb(PictureCode(x, y)) | 0xFF000000u);
            return image;
        }();
        return picture;
    }

    static bool IsSwatch(int item) { return item >= kFirstSwatchItem && item <= kTestSwatchItem; }

    void MoveSwatch(int item, QPoint topLeft)
    {
        dragRendered_.push_back(surface_.Item(item).rect);
        surface_.Move(item, topLeft);
        dragRendered_.push_back(surface_.Item(item).rect);
    }

    // As the window's input router: swatches drag, the pointer over the picture
    // is where a click reads, and clicks run.
    void Deliver(const std::vector<PointerEvent>& events)
    {
        for (const PointerEvent& e : events) {
            delivered_.push_back(e);
            switch (e.kind) {
            case PointerEvent::Hover: break;
            case PointerEvent::Press:
                if (IsSwatch(e.item)) {
                    dragStart_ = e.at;
                    dragging_ = true;
                }
                break;
            case PointerEvent::Move:
                if (IsSwatch(e.item) && dragging_) {
                    const QRect r = surface_.Item(e.item).rect;
                    MoveSwatch(e.item, {r.left() + e.at.x() - dragStart_.x(), r.top()});
                    MoveSwatch(e.item, {r.left() + e.at.x() - dragStart_.x(), r.top() + e.at.y() - dragStart_.y()});
                } else if (e.item == kPictureItem) {
                    reader_.PointerMove({e.client.x(), e.client.y()});
                }
                break;
            case PointerEvent::Release:
                if (IsSwatch(e.item))
                    dragging_ = false;
                break;
            case PointerEvent::Click:
                if (e.item == kPictureItem)
                    reader_.Click();
                else if (e.item >= kFirstSwatchItem && e.item < kTestSwatchItem)
                    (void)samples_.SugarText(e.item - kFirstSwatchItem + 1, ".");
                break;
            }
        }
    }

    WindowSurface surface_;
    PointerRules rules_;
    HelpBoxRules help_;
    StartRules start_;
    Plane plane_{*this};
    ReaderModel reader_;
    SamplesModel samples_;
    std::vector<Child> children_ = Children();
    bool dragging_ = false;
    QPoint dragStart_;
    std::vector<PointerEvent> delivered_;
    std::vector<QRect> dragRendered_;
};
