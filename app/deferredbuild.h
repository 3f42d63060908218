// app/deferredbuild.h — work a window leaves until its first frame is on the
// screen. The first frame then costs only what it shows; the rest is built
// right after it, from the event loop, and in any case before the program
// handles its first input.
#pragma once

#include <functional>

#include <QObject>

class QWidget;

// Runs `build` exactly once, whichever comes first (the input router tells it
// of paints and input while it is pending):
//  - from the event loop, after the first paint of a widget in `window`
//    (the frame reaches the screen before the loop runs it);
//  - before the first input event (key, mouse, wheel, touch, tablet, context
//    menu, hover) is delivered to any object of the program;
//  - when Ensure() is called, as by a control asked for before it is built.
class DeferredBuild : public QObject {
public:
    DeferredBuild(QWidget* window, std::function<void()> build);

    void Ensure();
    bool Pending() const { return !done_; }
    // A paint of `painted`: when it is a widget of the window, the build runs
    // once the event loop is back.
    void Painted(QObject* painted);

private:
    QWidget* window_;
    std::function<void()> build_;
    bool done_ = false;
    bool queued_ = false;
};
