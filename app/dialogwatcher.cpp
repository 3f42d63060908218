#include "app/dialogwatcher.h"

#include <QDialog>
#include <QEvent>

DialogWatcher::DialogWatcher(std::function<void(const QRect&)> closed, QObject* parent)
    : QObject(parent), closed_(std::move(closed))
{ }

bool DialogWatcher::eventFilter(QObject* watched, QEvent* e)
{
    // Menus and tool tips are windows too, but they are no dialogs: what they
    // cover keeps its marker dots.
    if (e->type() == QEvent::Hide && watched->isWidgetType()) {
        const auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow())
            closed_(dialog->frameGeometry());
    }
    return false;
}
