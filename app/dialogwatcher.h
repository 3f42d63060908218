// app/dialogwatcher.h — tells the window when one of the program's dialogs,
// error boxes or preview windows closes, and where it lay on the screen.
#pragma once

#include <functional>

#include <QObject>
#include <QRect>

// Installed on the application, it sees every dialog of the program close.
// The window re-renders the part of its client area that the dialog covered,
// as the window system repaints a part of a window that another one uncovers.
class DialogWatcher : public QObject {
public:
    explicit DialogWatcher(std::function<void(const QRect& screenRect)> closed, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void(const QRect&)> closed_;
};
