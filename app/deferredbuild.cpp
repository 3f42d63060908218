#include "app/deferredbuild.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

DeferredBuild::DeferredBuild(QWidget* window, std::function<void()> build)
    : QObject(window), window_(window), build_(std::move(build))
{
    // Application filters see every event before its receiver does.
    qApp->installEventFilter(this);
}

void DeferredBuild::Ensure()
{
    if (done_)
        return;
    done_ = true;   // set first: the build may ask for what it builds
    qApp->removeEventFilter(this);
    build_();
}

bool DeferredBuild::eventFilter(QObject* watched, QEvent* e)
{
    if (e->isInputEvent()) {
        Ensure();
    } else if (e->type() == QEvent::Paint && !queued_ && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window() == window_) {
        // A zero timer runs once the event loop is back, after the paint has
        // been flushed to the screen.
        queued_ = true;
        QTimer::singleShot(0, this, [this] { Ensure(); });
    }
    return false;
}
