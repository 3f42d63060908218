// app/mainform.h — TForm1, the program's one window. It builds the controls,
// hands them to its tools (the reader, the mixer, the samples, the swatch
// drag, the help boxes and the start screen) and wires events to the tools'
// handlers. The state of each tool lives in the tool.
#pragma once

#include <cstdint>
#include <functional>

#include <QMainWindow>
#include <QString>

#include "app/clientarea.h"
#include "app/controlnumbers.h"
#include "app/formcontrols.h"
#include "app/helpboxes.h"
#include "app/mixertool.h"
#include "app/readertool.h"
#include "app/samplestool.h"
#include "app/startscreen.h"
#include "app/swatchdrag.h"

class QAction;
class QMenu;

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
    SurfaceItem& Label(int n) { return controls_.Label(n); }
    SurfaceItem& Image1() { return controls_.Image1(); }
    ClientArea* Client() const { return controls_.Client(); }
    QMenu* MenuOf(const char* name) const;
    QAction* ActionOf(const char* name) const;

    std::int32_t Pixel(int x, int y) const { return controls_.Pixel(x, y); }
    void SetPixel(int x, int y, std::int32_t code) { controls_.SetPixel(x, y, code); }
    void MoveItem(int item, int left, int top) { controls_.MoveItem(item, left, top); }
    void SetPicture(const QImage& picture) { controls_.SetPicture(picture); }
    void SetImage1Visible(bool visible) { controls_.SetImage1Visible(visible); }

    // The tools.
    ReaderTool& Reader() { return reader_; }
    SamplesTool& Samples() { return samples_; }
    const SwatchDrag& Drag() const { return drag_; }
    const StartScreen& Start() const { return start_; }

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
    void FormActivate();   // the tools' activation defaults, then the start screen
    void Button4Click();   // Start: the start screen, then the start picture
    void Button1Click() { mixer_.Button1Click(); }
    void Bild1Click();                   // the reminder before Start, else the reader's
    void blodcolClick();                 // the reminder before Start, else the samples'
    void Edit45KeyPress(char32_t key);   // the reader's step, then the estimate keys
    void Image1Click() { reader_.Image1Click(); }
    void Image1MouseMove(int x, int y) { reader_.Image1MouseMove(x, y); }
    void Button2Click() { reader_.Button2Click(); }
    void Button3Click() { reader_.Button3Click(); }
    void ItemClicked(int item);   // Image1Click, or Label3Click .. Label22Click
    void SwatchMouseDown(int label, int x, int y) { drag_.MouseDown(label, x, y); }
    void SwatchMouseMove(int label, int x, int y) { drag_.MouseMove(label, x, y); }
    void SwatchMouseUp(int label, int x, int y) { drag_.MouseUp(label, x, y); }
    void MemoClick(int box) { help_.MemoClick(box, !start_.NotStarted()); }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // In formlayout.cpp: the controls, one line each.
    void BuildMenu();
    void BuildLabels();
    void BuildControls();
    void SetTabOrder();
    void ReadDecimalSeparator();

    FormControls controls_;
    ReaderTool reader_;
    MixerTool mixer_;
    SamplesTool samples_;
    SwatchDrag drag_;
    HelpBoxes help_;
    StartScreen start_;
    bool activated_ = false;
    bool minimized_ = false;
};
