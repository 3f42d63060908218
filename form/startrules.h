// form/startrules.h — the start screen and the working screen: the window's
// first activation shows the start screen, Start replaces it with the tools
// for good. Before Start the two commands that load files answer only with
// the start reminder, and a help box that closes leaves the focus with the
// window; after it they run, and the key-capture field takes the focus back.
// No widgets: the window asks these rules and does what they answer.
#pragma once

#include <optional>

#include <QMargins>
#include <QRect>

// Where a window whose outer bounds, frame included, are to be `outer` puts
// its inside, given the widths of its frame: a window is placed and sized by
// its inside.
inline QRect InsideOf(const QRect& outer, const QMargins& frame)
{
    return outer - frame;
}

// The frame a window system has reported round a window, from the window's
// outer and inner bounds: on X11 what they differ by, none included; on
// Wayland a frame of nothing is one the compositor has not told of (nullopt),
// as a compositor that draws the frame never does.
inline std::optional<QMargins> ReportedFrame(const QMargins& measured, bool wayland)
{
    if (measured.isNull() && wayland)
        return std::nullopt;
    return measured;
}

// The frame taken round the restored window. The window system reports it
// once the window is framed: an X11 window manager by the first activation,
// and Qt for the title bar and borders it draws itself where the compositor
// draws none. A Wayland compositor that draws the frame tells the program
// nothing of it (nullopt): there a title bar `titleBar` high is taken, with no
// border, as those compositors' stock frames have.
inline QMargins RestoredFrame(const std::optional<QMargins>& reported, int titleBar)
{
    return reported.value_or(QMargins(0, titleBar, 0, 0));
}

// Whether a window in these states takes its restored bounds now: not while
// it is maximised, minimised or full screen, where the bounds it was given
// would show at once or be lost.
inline bool TakesRestoredBounds(Qt::WindowStates states)
{
    return !(states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// When the window takes its restored bounds: at its first activation on X11,
// and on Wayland again at its first restore from maximised. A Wayland compositor keeps, as the restored size,
// the size the window was first shown at, before the window knew the title
// bar and borders that Qt draws itself where the compositor draws none; by the
// first restore they are known. An X11 window manager restores the bounds the
// first activation set, by the frame it had reported by then. Later restores
// keep what the user made of the window.
class FirstRestore {
public:
    explicit FirstRestore(bool wayland) : atActivation_(!wayland), done_(!wayland) { }

    // Whether the first activation sets the bounds instead (X11).
    bool AtActivation() const { return atActivation_; }

    // A change of the window's state; true when it is to take its bounds now.
    bool TakeBounds(bool wasMaximised, bool nowNormal)
    {
        if (done_ || !wasMaximised || !nowNormal)
            return false;
        done_ = true;
        return true;
    }

private:
    bool atActivation_;
    bool done_;
};

class StartRules {
public:
    // The window's first activation: the start screen, Start holding the focus.
    void Activate() { notStarted_ = true; }
    // Start pressed: the working screen, from now on.
    void Start() { notStarted_ = false; }
    bool NotStarted() const { return notStarted_; }

    // What "Hämta" > "Bild" and "Blodsocker" > "Färgprover" do.
    enum class FileCommand { Reminder, Run };
    FileCommand OnFileCommand() const { return notStarted_ ? FileCommand::Reminder : FileCommand::Run; }

    // Whether the key-capture field takes the focus when a help box closes.
    bool KeyFieldAfterHelpBox() const { return !notStarted_; }

private:
    bool notStarted_ = false;   // until the first activation, neither screen has been shown
};
