#include "app/deferredbuild.h"

#include <QTimer>
#include <QWidget>

DeferredBuild::DeferredBuild(QWidget* window, std::function<void()> build)
    : QObject(window), window_(window), build_(std::move(build))
{ }

void DeferredBuild::Ensure()
{
    if (done_)
        return;
    done_ = true;   // set first: the build may ask for what it builds
    build_();
}

void DeferredBuild::Painted(QObject* painted)
{
    if (done_ || queued_ || !painted->isWidgetType() || static_cast<QWidget*>(painted)->window() != window_)
        return;
    // A zero timer runs once the event loop is back, after the paint has been
    // flushed to the screen.
    queued_ = true;
    QTimer::singleShot(0, this, [this] { Ensure(); });
}
