#include "app/helpboxes.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "surface/pointerrules.h"

namespace {

// The second press of a double click reaches a widget as a double-click event
// alone. While the rules watch the press after a closing click, this watches
// the application's events (from the closing click up to the next press only,
// so no filter runs on every event the rest of the time), and where the rules
// say so sends the second press on as a single press.
class SecondPressAsPress final : public QObject {
public:
    explicit SecondPressAsPress(HelpBoxRules& rules) : rules_(rules) { }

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
        const bool press = e->type() == QEvent::MouseButtonPress, second = e->type() == QEvent::MouseButtonDblClick;
        if (!press && !second)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        armed_ = false;
        if (!rules_.AsSinglePress(second))
            return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        QMouseEvent single(QEvent::MouseButtonPress, m->position(), m->scenePosition(), m->globalPosition(),
                           m->button(), m->buttons(), m->modifiers(), m->pointingDevice());
        QCoreApplication::sendEvent(watched, &single);
        return true;
    }

private:
    HelpBoxRules& rules_;
    bool armed_ = false;
};

}   // namespace

HelpBoxes::HelpBoxes(FormControls& controls)
    : controls_(controls), secondPress_(std::make_unique<SecondPressAsPress>(rules_))
{ }

HelpBoxes::~HelpBoxes() = default;

void HelpBoxes::ShowHelpBox(int box)
{
    // Showing never restacks: the boxes keep their place among the fields.
    controls_.ShowMemo(box);
    controls_.UpdateExtent();
}

void HelpBoxes::MemoClick(int box, bool keyField)
{
    controls_.HideUncovering(controls_.Memo(box));
    if (keyField)
        controls_.FocusEdit(kKeyField);
    rules_.Closed();
    static_cast<SecondPressAsPress*>(secondPress_.get())->Arm();
}

int HelpBoxes::ClickedBox(QObject* watched, QEvent* e)
{
    const bool press = e->type() == QEvent::MouseButtonPress, release = e->type() == QEvent::MouseButtonRelease;
    if (!press && !release)
        return 0;
    for (int n = 1; n <= kHelpBoxCount; ++n) {
        QWidget* text = controls_.Memo(n)->viewport();
        if (watched != text)
            continue;
        // The scroll bar and the border lie outside the text area.
        const auto* mouse = static_cast<QMouseEvent*>(e);
        if (press) {
            rules_.Press(n, ButtonOf(mouse->button()));
            return 0;
        }
        const QPoint at = ClientPixel(PositionIn(*mouse, text->mapTo(text->window(), QPoint(0, 0))));
        return rules_.Release(n, ButtonOf(mouse->button()), text->rect().contains(at)) ? n : 0;
    }
    return 0;
}
