// app/mainform.h — TForm1, the program's one window. It builds the controls,
// hands them to its tools (the reader, the mixer, the samples, the swatch
// drag, the help boxes and the start screen) and wires events to the tools'
// handlers. The state of each tool lives in the tool; this header only names
// the tools, so a change inside one rebuilds only what uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QMainWindow>
#include <QString>

#include "app/formcontrols.h"
#include "surface/startrules.h"

class ClientArea;
class HelpBoxes;
class MixerTool;
class QAction;
class QMenu;
class ReaderTool;
class SamplesTool;
class StartScreen;
class SwatchDrag;
struct PointerEvent;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `pictureName` names the picture that Start shows (the program's argument).
    explicit TForm1(const QString& pictureName = QString());
    ~TForm1() override;

    // The controls by number, as FormControls gives them.
    QLineEdit* Edit(int n) const { return controls_.Edit(n); }
    QPushButton* Button(int n) const { return controls_.Button(n); }
    QPlainTextEdit* Memo(int n) const { return controls_.Memo(n); }
    const SurfaceItem& Label(int n) const { return controls_.Label(n); }
    const SurfaceItem& Image1() const { return controls_.Image1(); }
    ClientArea* Client() const { return controls_.Client(); }
    QMenu* MenuOf(const char* name) const;
    QAction* ActionOf(const char* name) const;

    std::int32_t Pixel(int x, int y) const { return controls_.Pixel(x, y); }
    void SetPixel(int x, int y, std::int32_t code) { controls_.SetPixel(x, y, code); }
    void MoveItem(int item, int left, int top) { controls_.MoveItem(item, left, top); }
    void SetPicture(const QImage& picture) { controls_.SetPicture(picture); }
    void SetImage1Visible(bool visible) { controls_.SetImage1Visible(visible); }

    // The tools.
    ReaderTool& Reader() { return *reader_; }
    SamplesTool& Samples() { return *samples_; }
    const SwatchDrag& Drag() const { return *drag_; }
    const StartScreen& Start() const { return *start_; }

    void ShowErrorBox(const QString& message);
    // Re-renders the part of the client area that a closed dialog covered.
    void RenderUncovered(const QRect& screenRect);

    // Where tests stand in for the error box.
    std::function<void(const QString& title, const QString& text)> errorBoxHook;

    // The decimal separator of the user's locale, read at start and on every
    // locale change.
    const std::string& DecimalSeparator() const { return controls_.DecimalSeparator(); }
    bool Activated() const { return activated_; }

    // Handlers, by the names of the window's events. Those that several tools
    // take part in say here how.
    void FormActivate();                 // the tools' activation defaults, then the start screen
    void Button4Click();                 // Start: the start screen, then the start picture
    void Bild1Click();                   // the reminder before Start, else the reader's
    void blodcolClick();                 // the reminder before Start, else the samples'
    void Edit45KeyPress(char32_t key);   // the reader's step, then the estimate keys
    void ItemClicked(int item);          // Image1Click, or Label3Click .. Label22Click
    void MemoClick(int box);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // In formlayout.cpp: the controls, one line each.
    void BuildMenu();
    void BuildLabels();
    // Start alone for the start screen, else every other control (see mainform.cpp).
    void BuildControls(bool startScreen);
    void SetTabOrder();
    void ReadDecimalSeparator();
    // An item's mouse event, by the client area's pointer rules.
    void ItemEvent(const PointerEvent& event);

    FormControls controls_;
    std::unique_ptr<MixerTool> mixer_;
    std::unique_ptr<ReaderTool> reader_;
    std::unique_ptr<SamplesTool> samples_;
    std::unique_ptr<SwatchDrag> drag_;
    std::unique_ptr<HelpBoxes> help_;
    std::unique_ptr<StartScreen> start_;
    bool activated_ = false;
    bool minimized_ = false;
    FirstRestore firstRestore_;
};
