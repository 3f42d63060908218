// app/mainform.h — TForm1, the program's one window. It builds the controls
// from one table (form/controltable.cpp), and is the Qt half of the window: its
// FormView does what the tools' presenters ask, and its InputRouter hands
// them every input. The tools and the handlers that several of them share
// are FormPresenter's; this header only names them, so a change inside one
// rebuilds only what uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QString>

#include "app/formview.h"

class ClientArea;
class FormPresenter;
class InputRouter;
class QAction;
class QMenu;
class ReaderPresenter;
class SamplesPresenter;
class StartScreen;
class SwatchDrag;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `pictureName` names the picture that Start shows (the program's argument).
    explicit TForm1(const QString& pictureName = QString());
    ~TForm1() override;

    // The controls by number, as FormView keeps them.
    QLineEdit* Edit(int n) const { return view_.Edit(n); }
    QPushButton* Button(int n) const { return view_.Button(n); }
    QPlainTextEdit* Memo(int n) const { return view_.Memo(n); }
    const SurfaceItem& Label(int n) const { return view_.Label(n); }
    const SurfaceItem& Image1() const { return view_.Image1(); }
    ClientArea* Client() const { return view_.Client(); }
    QMenu* MenuOf(const char* name) const;
    QAction* ActionOf(const char* name) const;

    std::int32_t Pixel(int x, int y) const { return view_.Pixel(x, y); }
    void SetPixel(int x, int y, std::int32_t code) { view_.SetPixel(x, y, code); }
    void MoveItem(int item, int left, int top) { view_.MoveItem(item, left, top); }
    void SetPicture(const QImage& picture) { view_.SetPicture(picture); }
    void SetImage1Visible(bool visible) { view_.SetItemVisible(kImage1Item, visible); }

    // The view, the presenters and the tools.
    FormView& View() { return view_; }
    FormPresenter& Presenter() { return *form_; }
    ReaderPresenter& Reader();
    SamplesPresenter& Samples();
    const SwatchDrag& Drag() const;
    const StartScreen& Start() const;

    void ShowErrorBox(const QString& message);
    // Where tests stand in for the error box.
    std::function<void(const QString& title, const QString& text)> errorBoxHook;

    // The decimal separator of the user's locale, read at start and on every
    // locale change.
    std::string DecimalSeparator() const { return view_.DecimalSeparator(); }
    bool Activated() const;

private:
    // In formbuild.cpp: the controls, from the control table.
    void BuildMenu();
    void BuildLabels();
    // Start alone for the start screen, else every other control (see mainform.cpp).
    void BuildControls(bool startScreen);
    void SetTabOrder();

    FormView view_;
    std::unique_ptr<FormPresenter> form_;
    InputRouter* router_ = nullptr;
};
