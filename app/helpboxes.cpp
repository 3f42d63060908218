#include "app/helpboxes.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "app/controlnumbers.h"
#include "app/formcontrols.h"

namespace {

// The second press of a double click reaches a widget as a double-click event
// alone. When the first click closed a help box, the second press belongs to
// whatever lay beneath the box, and there it is a single press: a field takes
// the focus and puts its caret there, and selects no word. Any other press
// ends the watch.
class SecondPressAsPress final : public QObject {
public:
    // Watches the application's events from the closing click up to the next
    // press only, so no filter runs on every event the rest of the time.
    void Arm()
    {
        if (!armed_)
            QCoreApplication::instance()->installEventFilter(this);
        armed_ = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!watched->isWidgetType())
            return false;   // the window system's windows pass events on to widgets
        if (e->type() == QEvent::MouseButtonPress) {
            Disarm();
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            Disarm();
            const auto* m = static_cast<QMouseEvent*>(e);
            QMouseEvent press(QEvent::MouseButtonPress, m->position(), m->scenePosition(), m->globalPosition(),
                              m->button(), m->buttons(), m->modifiers(), m->pointingDevice());
            QCoreApplication::sendEvent(watched, &press);
            return true;
        }
        return false;
    }

private:
    void Disarm()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        armed_ = false;
    }

    bool armed_ = false;
};

}   // namespace

HelpBoxes::HelpBoxes(FormControls& controls) : controls_(controls), secondPress_(new SecondPressAsPress) { }

HelpBoxes::~HelpBoxes() = default;

void HelpBoxes::ShowHelpBox(int box)
{
    // Showing never restacks: the boxes keep their place among the fields.
    controls_.Memo(box)->show();
    controls_.UpdateExtent();
}

void HelpBoxes::MemoClick(int box, bool started)
{
    controls_.HideUncovering(controls_.Memo(box));
    if (started)
        controls_.Edit(kKeyField)->setFocus();
    static_cast<SecondPressAsPress*>(secondPress_.get())->Arm();
}

int HelpBoxes::ClickedBox(QObject* watched, QEvent* e)
{
    const bool press = e->type() == QEvent::MouseButtonPress, release = e->type() == QEvent::MouseButtonRelease;
    if (!press && !release)
        return 0;
    for (int n = 1; n <= kHelpBoxCount; ++n) {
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
