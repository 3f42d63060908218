// The window's rules under random sequences of what a user does: presses,
// double clicks, moves and releases of the three buttons at display scales 1,
// 1.25, 1.5 and 2 (positions between whole logical pixels), a hold the window
// system takes away, the reader's keys, help boxes opened and clicked away,
// Start, "Färgprover" and scrolling. The input's first byte picks the scale;
// then each step is a byte and its arguments. Mouse events reach the widget
// that Qt gives them to: the client area, a help box's text area, or a field
// or button, which keeps them. After each step what the rules did is held to
// what the window should do (fuzz/windowexpect.h); a difference aborts.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include <QGuiApplication>

#include "fuzz/windowexpect.h"
#include "fuzz/windowglue.h"

namespace {

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_window: %s\n", what);
        std::abort();
    }
}

class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) { }
    bool Done() const { return pos_ >= data_.size(); }
    int Next() { return pos_ < data_.size() ? data_[pos_++] : 0; }
    int Next16() { return Next() << 8 | Next(); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Which widget a mouse event at a point reaches.
struct Route {
    enum Kind { Outside, Client, Box, Control } kind = Outside;
    int box = 0;
    bool operator==(const Route&) const = default;
};

class Session {
public:
    explicit Session(double scale) : scale_(scale) { }

    void Step(Bytes& in)
    {
        glue_.BeginStep();
        const int op = in.Next() % 10;
        const auto button = static_cast<PointerButton>(in.Next() % 3);
        switch (op) {
        case 0: MoveTo(in); break;
        case 1: Press(button, false); break;
        case 2: Press(button, true); break;
        case 3: Release(button); break;
        case 4: HoldLost(); break;
        case 5: Key(in.Next()); break;
        case 6: OpenBox(1 + in.Next() % kHelpBoxCount); break;
        case 7: Start(); break;
        case 8: Scroll(in.Next16(), in.Next()); break;
        case 9: ShowSamples(); break;
        }
        CheckState();
    }

private:
    // A screen pixel at the display scale, maybe with a fraction of it.
    double Coordinate(int screen, int fraction) const
    {
        return screen / scale_ + (fraction >= 128 ? (fraction - 128) / 128.0 / scale_ : 0.0);
    }
    void MoveTo(Bytes& in)
    {
        const int w = static_cast<int>(kView.width() * scale_) + 24, h = static_cast<int>(kView.height() * scale_) + 24;
        const int sx = in.Next16() % w - 12, sy = in.Next16() % h - 12, fx = in.Next(), fy = in.Next();
        pos_ = {Coordinate(sx, fx), Coordinate(sy, fy)};
        const Route to = Grabbed() ? grab_ : RouteAt(PixelOf(pos_));
        if (to.kind == Route::Client)
            ClientMove();
    }

    bool Grabbed() const { return down_[0] || down_[1] || down_[2]; }
    Route RouteAt(QPoint client) const
    {
        if (!QRect(QPoint(), kView).contains(client))
            return {};
        const QPoint content = client + glue_.Surface().Scroll();
        const std::vector<Child>& children = glue_.ChildControls();
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            if (c->visible && c->rect.contains(content))
                return c->box != 0 && c->text.contains(content) ? Route{Route::Box, c->box} : Route{Route::Control, 0};
        return {Route::Client, 0};
    }
    bool OverControl() const { return RouteAt(PixelOf(pos_)).kind >= Route::Box; }

    void Press(PointerButton b, bool second)
    {
        const auto n = static_cast<std::size_t>(b);
        if (down_[n])
            return;   // that button is down already
        // A press after a click closed a help box: a double click's second
        // press goes beneath the box as a single press.
        const bool single = want_.boxJustClosed && second;
        want_.boxJustClosed = false;
        Require(glue_.Help().AsSinglePress(second) == single, "a second press after a closing click");
        const Route to = Grabbed() ? grab_ : RouteAt(PixelOf(pos_));
        if (to.kind == Route::Outside)
            return;
        if (!Grabbed())
            grab_ = to;
        down_[n] = true;
        if (to.kind == Route::Box && (!second || single)) {
            glue_.Help().Press(to.box, b);
            if (b == PointerButton::Left)
                want_.boxPressed[static_cast<std::size_t>(to.box)] = true;
        } else if (to.kind == Route::Client) {
            ClientPress(b, second && !single);
        }
    }

    void ClientPress(PointerButton b, bool second)
    {
        const QPoint c = PixelOf(pos_);
        const std::optional<int> before = want_.model.held;
        if (second)
            glue_.SecondPress(b, pos_);
        else
            glue_.Press(b, pos_);
        SyncDrag();
        const int target = before ? *before : want_.model.ItemAt(c);
        const bool pressEvent = !second || b != PointerButton::Left || !before;
        const std::vector<PointerEvent>& got = glue_.Delivered();
        if (pressEvent && target >= 0)
            Require(!got.empty() && got.back().kind == PointerEvent::Press && got.back().item == target &&
                        got.back().client == c,
                    "a press goes to the held item, or the topmost item under the pointer's pixel");
        else
            Require(got.empty() || got.back().kind != PointerEvent::Press, "a press where none is due");
        if (b == PointerButton::Left) {
            if (!before)
                want_.model.held = target;
            want_.model.heldBySecond = second || (before && want_.model.heldBySecond);
        }
    }

    void ClientMove()
    {
        const QPoint c = PixelOf(pos_);
        const std::optional<int> held = want_.model.held;
        glue_.Move(pos_, OverControl());
        SyncDrag();
        for (const PointerEvent& e : glue_.Delivered()) {
            Require(e.client == c, "a move at the pointer's pixel");
            if (e.kind == PointerEvent::Move && held)
                Require(e.item == *held, "a move while held goes to the held item");
            Require(e.kind == PointerEvent::Move || e.kind == PointerEvent::Hover, "a move gives only moves");
        }
        if (!held && OverControl())
            Require(glue_.Delivered().empty(), "a move over a control belongs to it");
    }

    void Release(PointerButton b)
    {
        const auto n = static_cast<std::size_t>(b);
        if (!down_[n])
            return;
        down_[n] = false;
        const Route to = grab_;
        if (!Grabbed())
            grab_ = {};
        const QPoint c = PixelOf(pos_);
        if (to.kind == Route::Box) {
            const QPoint content = c + glue_.Surface().Scroll();
            const Child& box = want_.model.children[kFirstBoxChild + static_cast<std::size_t>(to.box - 1)];
            bool& pressed = want_.boxPressed[static_cast<std::size_t>(to.box)];
            const bool closes = b == PointerButton::Left && pressed && box.text.contains(content);
            if (b == PointerButton::Left)
                pressed = false;
            Require(glue_.Help().Release(to.box, b, box.text.contains(content)) == closes,
                    "a help box closes on a left press and release inside its text area");
            if (closes) {
                glue_.CloseBox(to.box);
                want_.model.children[kFirstBoxChild + static_cast<std::size_t>(to.box - 1)].visible = false;
                want_.model.DrawnAnew(box.rect);
                want_.boxJustClosed = true;
            }
        } else if (to.kind == Route::Client) {
            ClientRelease(b, c);
        }
    }

    void ClientRelease(PointerButton b, QPoint c)
    {
        Expected& m = want_.model;
        const std::optional<int> held = m.held;
        const int target = held ? *held : m.ItemAt(c);
        const bool click = b == PointerButton::Left && held && target >= 0 && !m.heldBySecond &&
                           m.itemRect[static_cast<std::size_t>(target)].contains(c + m.scroll);
        const std::int32_t reading = m.Read(c);
        glue_.Release(b, pos_, OverControl());
        int clicks = 0;
        for (const PointerEvent& e : glue_.Delivered()) {
            clicks += e.kind == PointerEvent::Click;
            Require(e.item == target, "a release goes to the held item, or the item under the pointer");
        }
        Require(clicks == (click ? 1 : 0), "a click: a left press and release on one item, no second press");
        if (b == PointerButton::Left)
            m.held.reset();
        if (click && target == kPictureItem) {
            // The click reads the logical pixel of the release, and leaves its dot there.
            m.cursor = c;
            m.lastPixel = reading;
            m.MarkAt(c);
            Require(glue_.Reader().LastPixel() == reading, "a click reads the pixel under the pointer");
        }
    }

    void HoldLost()
    {
        const std::optional<int> held = want_.model.held;
        glue_.HoldLost();
        down_ = {};
        grab_ = {};
        want_.model.held.reset();
        const bool release = held && *held >= 0;
        Require(glue_.Delivered().size() == (release ? 1u : 0u), "a lost hold releases the held item only");
        if (release)
            Require(glue_.Delivered()[0].kind == PointerEvent::Release && glue_.Delivered()[0].item == *held &&
                        glue_.Delivered()[0].at == QPoint(-1, -1),
                    "a lost hold is a release at (-1, -1) of the held item");
    }

    void Key(int byte)
    {
        if (!want_.model.started)
            return;   // the key-capture field is hidden before Start
        static constexpr char kKeys[] = "0123456789qweasdzxcQWEASDZXCuUdDk5";
        const char32_t key = static_cast<unsigned char>(kKeys[static_cast<std::size_t>(byte) % (sizeof kKeys - 1)]);
        glue_.Key(key);
        want_.model.Key(key);
        const ReaderCursor at = glue_.Reader().Cursor();
        Require(at.x >= 1 && at.x <= 799 && at.y >= 1 && at.y <= 599, "a key keeps the cursor within 1..799, 1..599");
    }

    void OpenBox(int n)
    {
        glue_.OpenBox(n);
        want_.model.children[kFirstBoxChild + static_cast<std::size_t>(n - 1)].visible = true;
    }

    void Start()
    {
        if (want_.model.started)
            return;   // Start is gone once pressed
        glue_.Start();
        Expected& m = want_.model;
        m.started = true;
        m.dots.clear();   // the window's colour changes: everything is drawn anew
        m.scroll = {};
        for (std::size_t i = 0; i < kFieldChildren; ++i)
            m.children[kFirstFieldChild + i].visible = true;
        m.children[kStartChild].visible = false;
        m.itemVisible[kPictureItem] = true;
    }

    void ShowSamples()
    {
        glue_.ShowSamples();
        Expected& m = want_.model;
        if (!m.started)
            return;   // the start reminder only
        for (int i = kFirstSwatchItem; i < kTestSwatchItem; ++i) {
            m.itemVisible[static_cast<std::size_t>(i)] = true;
            m.DrawnAnew(m.itemRect[static_cast<std::size_t>(i)]);
        }
    }

    void Scroll(int x, int y)
    {
        const QPoint range = glue_.ScrollRange();
        const QPoint to(x % (range.x() + 1), y % (range.y() + 1));
        glue_.Scroll(to);
        want_.model.Scrolled(to);
    }

    // The swatch drag is the window's, not a rule under test: the model takes
    // where it put the swatches, and loses the dots it drew over.
    void SyncDrag()
    {
        for (const QRect& r : glue_.DragRendered())
            want_.model.DrawnAnew(r);
        for (int i = kFirstSwatchItem; i <= kTestSwatchItem; ++i)
            want_.model.itemRect[static_cast<std::size_t>(i)] = glue_.Surface().Item(i).rect;
    }

    // The surface's image at a client point, controls or not; -1 outside it.
    std::int32_t ImagePixel(int x, int y) const
    {
        const QImage& image = glue_.Surface().Image();
        return image.rect().contains(x, y) ? RgbToCode(image.pixel(x, y)) : -1;
    }

    void CheckState()
    {
        const Expected& m = want_.model;
        const int held = glue_.Rules().Held();
        Require(m.held ? held == *m.held : held == PointerRules::kNoHold,
                "an item is held from a left press on it to the left release");
        const ReaderCursor cursor = glue_.Reader().Cursor();
        Require(cursor.x == m.cursor.x() && cursor.y == m.cursor.y(), "the reader's cursor");
        Require(glue_.Reader().LastPixel() == m.lastPixel, "the last reading");
        Require(glue_.Reader().Marker() == m.marker, "the dot's colour: black above a sum of 400, white up to it");
        const ChannelTriple r = glue_.Reader().Reading();
        const Channels want = Split(m.lastPixel);
        Require(r.blue == want.blue && r.green == want.green && r.red == want.red, "the reading's channels");
        Require(glue_.Surface().Scroll() == m.scroll, "the scroll positions");
        for (const auto& [at, colour] : m.dots)
            Require(ImagePixel(at.first - m.scroll.x(), at.second - m.scroll.y()) == colour,
                    "a dot stays until what lies under it is drawn anew");
        // What the reader would read at the pointer and at the cursor.
        for (const QPoint p : {PixelOf(pos_), m.cursor}) {
            Require(glue_.ReadPixel(p.x(), p.y()) == m.Read(p), "the window surface shows what the window holds");
            // Under a child control too, where nothing may be read or written.
            if (QRect(QPoint(), kView).contains(p))
                Require(ImagePixel(p.x(), p.y()) == m.Shown(p + m.scroll), "nothing writes under a control");
        }
    }

    struct Want {
        Expected model;
        std::array<bool, kHelpBoxCount + 1> boxPressed{};   // a left press on the box's text area is pending
        bool boxJustClosed = false;
    };

    double scale_;
    WindowGlue glue_;
    Want want_;
    QPointF pos_{400.0, 300.0};
    std::array<bool, 3> down_{};   // left, right, middle
    Route grab_;                   // the widget that has the pointer while a button is down
};

}   // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);   // the surface's painting wants the application's font
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::array<double, 4> kScales = {1.0, 1.25, 1.5, 2.0};
    Bytes in({data, size});
    Session session(kScales[static_cast<std::size_t>(in.Next() % 4)]);
    for (int steps = 0; steps < 300 && !in.Done(); ++steps)
        session.Step(in);
    return 0;
}
