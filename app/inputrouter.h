// app/inputrouter.h — the one way in for input. Every event the program acts
// on passes here: the client area's mouse events (through PointerRules, then
// to the tool each is for), the key field's keys, clicks on the help boxes'
// texts, the buttons and menu items (connected to the handlers the control
// table names), the window's activation, deactivation, state and locale, and what
// the program watches application-wide (the first input before the deferred
// build, a dialog that closes over the window, and the second press of a
// double click through a closing help box). It decides nothing itself: the
// rules and the presenters do, and the view shows what they answer.
#pragma once

#include <map>
#include <memory>
#include <set>

#include <QObject>

#include "form/pointerrules.h"

class DeferredBuild;
class FormPresenter;
class FormView;
class QMouseEvent;
class QWidget;

class InputRouter : public QObject {
public:
    InputRouter(QWidget* window, FormView& view, FormPresenter& form, DeferredBuild* deferred);
    ~InputRouter() override;
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // The controls built after the first frame: the key field, the help
    // boxes and the buttons but Start.
    void WatchControls();
    bool Activated() const { return activated_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void WindowEvent(QEvent* e);
    bool KeyFieldEvent(QEvent* e);
    void HelpBoxEvent(int box, QObject* text, QEvent* e);
    bool ApplicationEvent(QObject* watched, QEvent* e);
    void Apply(const PointerAction& action);
    void ConnectButtons();
    // The application-wide watch runs only while something needs it.
    void UpdateApplicationWatch();

    class ApplicationWatch;

    QWidget* window_;
    FormView& view_;
    FormPresenter& form_;
    DeferredBuild* deferred_;
    QWidget* viewport_;
    QObject* keyField_ = nullptr;
    std::map<QObject*, int> helpBoxTexts_;   // each box's text area and its number
    std::set<int> connected_;                // the buttons connected
    PointerRules rules_;
    std::unique_ptr<ApplicationWatch> applicationWatch_;
    bool watchingApplication_ = false;
    bool dialogsUncover_;
    bool activated_ = false;
    bool minimised_ = false;
};
