#include "app/inputrouter.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/clientarea.h"
#include "app/deferredbuild.h"
#include "app/formview.h"
#include "app/windowframe.h"
#include "form/controltable.h"
#include "form/decimalseparator.h"
#include "form/formpresenter.h"
#include "form/keycharacter.h"
#include "form/redrawrules.h"
#include "form/startrules.h"

// Installed on the application while it is needed, it hands the router every
// event before its receiver gets it. A separate object, so that an event of a
// watched control does not reach the router twice.
class InputRouter::ApplicationWatch final : public QObject {
public:
    explicit ApplicationWatch(InputRouter& router) : router_(router) { }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override { return router_.ApplicationEvent(watched, e); }

private:
    InputRouter& router_;
};

InputRouter::InputRouter(QWidget* window, FormView& view, FormPresenter& form, DeferredBuild* deferred)
    : QObject(window), window_(window), view_(view), form_(form), deferred_(deferred),
      viewport_(view.Client()->viewport()), rules_(view.Client()->surface),
      applicationWatch_(std::make_unique<ApplicationWatch>(*this)),
      dialogsUncover_(DialogsUncoverContent(QGuiApplication::platformName()))
{
    window_->installEventFilter(this);
    viewport_->installEventFilter(this);
    for (const MenuLine& line : MenuTable())
        if (line.triggered != nullptr)
            connect(window_->findChild<QAction*>(QLatin1String(line.name)), &QAction::triggered, this,
                    [this, run = line.triggered] { run(form_); });
    ConnectButtons();
    if (deferred_ == nullptr || !deferred_->Pending())
        WatchControls();
    UpdateApplicationWatch();
}

void InputRouter::ConnectButtons()
{
    // Start is built with the first frame, the other buttons after it.
    for (const ControlLine& line : ControlTable()) {
        if (line.kind != ControlLine::kButton || line.clicked == nullptr || connected_.count(line.n) != 0)
            continue;
        if (QPushButton* button = view_.BuiltButton(line.n)) {
            connect(button, &QPushButton::clicked, this, [this, run = line.clicked] { run(form_); });
            connected_.insert(line.n);
        }
    }
}

InputRouter::~InputRouter()
{
    if (watchingApplication_)
        qApp->removeEventFilter(applicationWatch_.get());
}

void InputRouter::WatchControls()
{
    ConnectButtons();
    keyField_ = view_.Edit(kKeyField);
    keyField_->installEventFilter(this);
    for (int n = 1; n <= kHelpBoxCount; ++n) {
        QWidget* text = view_.Memo(n)->viewport();
        text->installEventFilter(this);
        helpBoxTexts_[text] = n;
    }
}

void InputRouter::UpdateApplicationWatch()
{
    const bool needed =
        dialogsUncover_ || (deferred_ != nullptr && deferred_->Pending()) || form_.Help().Rules().Watching();
    if (needed == watchingApplication_)
        return;
    watchingApplication_ = needed;
    // Application filters see every event before its receiver does.
    if (needed)
        qApp->installEventFilter(applicationWatch_.get());
    else
        qApp->removeEventFilter(applicationWatch_.get());
}

bool InputRouter::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == window_) {
        WindowEvent(e);
        return false;
    }
    if (watched == viewport_) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            for (const PointerAction& a :
                 rules_.Handle(*static_cast<QMouseEvent*>(e), viewport_->mapTo(window_, QPoint(0, 0))))
                Apply(a);
            return true;
        default: return false;
        }
    }
    if (watched == keyField_ && e->type() == QEvent::KeyPress)
        return KeyFieldEvent(e);
    if (const auto box = helpBoxTexts_.find(watched); box != helpBoxTexts_.end())
        HelpBoxEvent(box->second, watched, e);
    return false;
}

void InputRouter::WindowEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (!activated_) {
            activated_ = true;
            form_.FormActivate();
        }
        break;
    case QEvent::WindowDeactivate:
        for (const PointerAction& a : rules_.Lost())
            Apply(a);
        break;
    case QEvent::LocaleChange: view_.SetDecimalSeparator(DecimalSeparatorOf(QLocale().decimalPoint())); break;
    case QEvent::WindowStateChange: {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        if (form_.FirstRestoreNow(before & Qt::WindowMaximized, TakesRestoredBounds(window_->windowState())))
            SetRestoredBounds(window_);
        // Restoring from minimised repaints the window's own content: dots are gone.
        const bool minimised = window_->windowState() & Qt::WindowMinimized;
        ClientArea* client = view_.Client();
        if (const auto rendered =
                RenderedOnStateChange(minimised_, minimised, viewport_->size(), client->ScrollOffset()))
            client->RenderContent(*rendered);
        minimised_ = minimised;
        break;
    }
    default: break;
    }
}

void InputRouter::Apply(const PointerAction& a)
{
    const PointerEvent& e = a.event;
    switch (a.act) {
    case PointerAct::kArrow: viewport_->setCursor(Qt::ArrowCursor); break;
    case PointerAct::kHand: viewport_->setCursor(Qt::PointingHandCursor); break;
    case PointerAct::kDragDown: form_.Drag().MouseDown(e.at.x(), e.at.y()); break;
    case PointerAct::kDragMove: form_.Drag().MouseMove(e.item, e.at.x(), e.at.y()); break;
    case PointerAct::kDragUp: form_.Drag().MouseUp(); break;
    case PointerAct::kReaderPointer: form_.Reader().PointerOverImage1(e.client.x(), e.client.y()); break;
    case PointerAct::kReaderClick: form_.Reader().Image1Click(); break;
    case PointerAct::kSwatchClick: form_.Samples().SampleSwatchClick(e.item - kFirstSampleSwatch + 1); break;
    case PointerAct::kNone: break;
    }
}

bool InputRouter::KeyFieldEvent(QEvent* e)
{
    const auto* key = static_cast<QKeyEvent*>(e);
    const KeyFieldPress press = KeyFieldPressOf(key->text(), key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab,
                                                key->modifiers() & Qt::AltModifier);
    if (press.kind == KeyFieldPress::kStep)
        form_.Edit45KeyPress(press.character);
    return press.kind == KeyFieldPress::kSwallow;
}

void InputRouter::HelpBoxEvent(int box, QObject* text, QEvent* e)
{
    const bool press = e->type() == QEvent::MouseButtonPress, release = e->type() == QEvent::MouseButtonRelease;
    if (!press && !release)
        return;
    const auto* mouse = static_cast<QMouseEvent*>(e);
    HelpBoxRules& rules = form_.Help().Rules();
    if (press) {
        rules.Press(box, ButtonOf(mouse->button()));
        return;
    }
    // The scroll bar and the border lie outside the text area.
    auto* area = static_cast<QWidget*>(text);
    const QPoint at = ClientPixel(PositionIn(*mouse, area->mapTo(area->window(), QPoint(0, 0))));
    if (rules.Release(box, ButtonOf(mouse->button()), area->rect().contains(at))) {
        form_.MemoClick(box);
        UpdateApplicationWatch();
    }
}

bool InputRouter::ApplicationEvent(QObject* watched, QEvent* e)
{
    if (deferred_ != nullptr && deferred_->Pending()) {
        if (e->isInputEvent())
            deferred_->Ensure();
        else if (e->type() == QEvent::Paint)
            deferred_->Painted(watched);
        if (!deferred_->Pending())
            UpdateApplicationWatch();
    }
    if (!watched->isWidgetType())
        return false;   // the window system's windows pass events on to widgets
    // A dialog that closes over the window uncovers part of it, which is drawn
    // anew from the window's own content: marker dots there are gone. Menus
    // and tool tips are windows too, but they are no dialogs: what they cover
    // keeps its dots.
    if (dialogsUncover_ && e->type() == QEvent::Hide) {
        const auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow()) {
            ClientArea* client = view_.Client();
            if (const auto uncovered = UncoveredByDialog(dialog->frameGeometry(), viewport_->mapToGlobal(QPoint()),
                                                         viewport_->size(), client->ScrollOffset()))
                client->RenderContent(*uncovered);
        }
        return false;
    }
    // The second press of a double click reaches a widget as a double-click
    // event alone. After a click closed a help box the rules watch the next
    // press, and where they say so it is sent on as a single press.
    HelpBoxRules& rules = form_.Help().Rules();
    const bool press = e->type() == QEvent::MouseButtonPress, second = e->type() == QEvent::MouseButtonDblClick;
    if (!rules.Watching() || (!press && !second))
        return false;
    const bool single = rules.AsSinglePress(second);
    UpdateApplicationWatch();
    if (!single)
        return false;
    const auto* m = static_cast<QMouseEvent*>(e);
    QMouseEvent singlePress(QEvent::MouseButtonPress, m->position(), m->scenePosition(), m->globalPosition(),
                            m->button(), m->buttons(), m->modifiers(), m->pointingDevice());
    QCoreApplication::sendEvent(watched, &singlePress);
    return true;
}
