#include "app/helpboxes.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "app/clientarea.h"
#include "app/controlnumbers.h"
#include "app/formcontrols.h"

void HelpBoxes::ShowHelpBox(int box)
{
    // Showing never restacks: the boxes keep their place among the fields.
    controls_.Memo(box)->show();
    controls_.UpdateExtent();
}

void HelpBoxes::MemoClick(int box, bool started)
{
    QPlainTextEdit* memo = controls_.Memo(box);
    const QRect covered = memo->geometry().translated(controls_.Client()->ScrollOffset());
    controls_.HideControl(memo);
    // What lay under the box is drawn anew, so marker dots there are gone.
    controls_.Client()->RenderContent(covered);
    controls_.UpdateExtent();
    if (started)
        controls_.Edit(kKeyField)->setFocus();
}

int HelpBoxes::ClickedBox(QObject* watched, QEvent* e)
{
    const bool press = e->type() == QEvent::MouseButtonPress, release = e->type() == QEvent::MouseButtonRelease;
    if (!press && !release)
        return 0;
    for (int n = 1; n <= 5; ++n) {
        if (watched != controls_.Memo(n)->viewport())
            continue;
        // A click is a left press and its release inside the text area; the
        // scroll bar and the border lie outside it.
        const auto* mouse = static_cast<QMouseEvent*>(e);
        bool& pressed = pressed_[static_cast<std::size_t>(n)];
        if (mouse->button() != Qt::LeftButton)
            return 0;
        if (press) {
            pressed = true;
            return 0;
        }
        const bool inside = controls_.Memo(n)->viewport()->rect().contains(mouse->position().toPoint());
        const bool wasPressed = pressed;
        pressed = false;
        return wasPressed && inside ? n : 0;
    }
    return 0;
}
