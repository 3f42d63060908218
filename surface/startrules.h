// surface/startrules.h — the start screen and the working screen: the window's
// first activation shows the start screen, Start replaces it with the tools
// for good. Before Start the two commands that load files answer only with
// the start reminder, and a help box that closes leaves the focus with the
// window; after it they run, and the key-capture field takes the focus back.
// No widgets: the window asks these rules and does what they answer.
#pragma once

#include <QMargins>
#include <QRect>

// Where a window whose outer bounds, frame included, are to be `outer` puts
// its inside, given the widths of the frame the window manager reports: a
// window is placed and sized by its inside.
inline QRect InsideOf(const QRect& outer, const QMargins& frame)
{
    return outer - frame;
}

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
