// app/mainform.h — TForm1, the program's one window.
//
// The client area is a scroll area whose viewport shows a WindowSurface: the
// labels, the swatches and the picture area Image1 are items drawn into it;
// edit fields, buttons and help boxes are child widgets of the viewport above
// it. Handlers are defined beside the tool they belong to (mixer/, reader/,
// bloodsugar/); this header is the one place that declares them all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QString>

#include "surface/windowsurface.h"

class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QMenu;
class QAction;
class TForm1;

// Program-wide state shared by the handlers (each tool's own state lives in its module).
extern bool NotStarted;
extern QString PictureFileName;           // at most 250 characters
extern std::int32_t CursorX, CursorY;
extern std::int32_t MouseX, MouseY;
extern std::int32_t LastPixel, ReadBlue, ReadGreen, ReadRed, MarkerColour;
extern bool SamplesShown;
extern bool Dragging;
extern std::int32_t DragStartX, DragStartY;

// Keeps the first 250 characters, as every file-name assignment does.
QString Cut250(const QString& name);

// The client area: draws the surface and delivers mouse events to its items by
// the window's rules (a left press holds the pointer for the pressed item).
class ClientArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ClientArea(TForm1* form);
    WindowSurface surface;
    void UpdateExtent();                              // scroll ranges over the visible controls
    QPoint ScrollOffset() const;
    void SetScrollOffset(QPoint offset);
    void RenderContent(const QRect& contentRect);     // re-render and repaint that part
    void CancelHold();                                // the window lost the pointer

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

private:
    void MousePress(Qt::MouseButton button, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseRelease(Qt::MouseButton button, QPoint pos);
    QPoint ItemPoint(int item, QPoint client) const;
    bool UnderControl(QPoint pos) const;

    static constexpr int kNoHold = -2;
    TForm1* form_;
    int heldItem_ = kNoHold;       // the item holding the pointer during a left press; -1 the window
    bool heldByDoubleClick_ = false;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // Controls by their number: Edit(1) .. Edit(55), Button(1) .. Button(4),
    // Memo(1) .. Memo(5); Label(n) is the surface item of Label1 .. Label36,
    // and Image1() the picture area.
    QLineEdit* Edit(int n) const { return edits_[static_cast<std::size_t>(n)]; }
    QPushButton* Button(int n) const { return buttons_[static_cast<std::size_t>(n)]; }
    QPlainTextEdit* Memo(int n) const { return memos_[static_cast<std::size_t>(n)]; }
    SurfaceItem& Label(int n);
    SurfaceItem& Image1();
    static constexpr int kImage1Item = 0;             // item index of Image1; Label n is item n
    ClientArea* Client() const { return client_; }
    QMenu* MenuOf(const char* name) const;
    QAction* ActionOf(const char* name) const;

    // The window surface in client coordinates: -1 outside the visible client
    // area and under a visible child widget.
    std::int32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::int32_t code);

    // Label changes that re-render what they cover.
    void SetLabelVisible(int n, bool visible);
    void SetLabelCaption(int n, const QString& caption);
    void SetLabelColour(int n, std::int32_t code);
    void MoveItem(int item, int left, int top);
    void SetWindowColour(QColor colour);
    void SetPicture(const QImage& picture);
    void SetImage1Visible(bool visible);

    // Runs a handler body; a FileError shows the error box and ends the body.
    void Guarded(const std::function<void()>& body);
    void ShowErrorBox(const QString& message);
    // Re-renders the part of the client area that a closed dialog covered.
    void RenderUncovered(const QRect& screenRect);

    // Where tests stand in for the modal boxes and dialogs.
    std::function<void(const QString& title, const QString& text)> errorBoxHook;
    std::function<std::optional<QString>(const QString& preset)> pictureDialogHook;
    std::function<QString(const QString& preset)> tableDialogHook;

    // The decimal separator of the user's locale, read at start and on every
    // locale change.
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    // Handlers.
    void FormActivate();
    void Button4Click();                  // Start
    void StartReminder();
    void Button1Click();                  // "Blanda"
    void Bild1Click();                    // "Hämta" > "Bild"
    void Edit45KeyPress(char32_t key);
    void Image1Click();
    void Image1MouseMove(int x, int y);
    void Button2Click();                  // "Till Nr 4"
    void Button3Click();                  // "Till Nr3"
    void blodcolClick();                  // "Blodsocker" > "Färgprover"
    void SampleSwatchClick(int row);      // Label3Click .. Label22Click
    void EstimateKeys(char32_t key);      // the U and D keys of the sugar estimate
    void ReadClick();
    void mixClick();
    void blodbrukClick();
    void Husm1Click();
    void Villkormm1Click();
    void MemoClick(int box);              // Memo1Click .. Memo5Click
    void SwatchMouseDown(int label, int x, int y);
    void SwatchMouseMove(int label, int x, int y);
    void SwatchMouseUp(int label, int x, int y);

    bool Activated() const { return activated_; }
    // The bounds the window takes when it is restored: outer size 808 x 580,
    // top-left corner at (88, 387), frame included.
    void SetRestoredBounds();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class ClientArea;
    void BuildMenu();
    void BuildLabels();
    void BuildFields();
    void BuildMemos();
    void SetTabOrder();
    void SetAccessibleNames();
    QLineEdit* PlaceEdit(int n, int left, int top, int width, const QString& text, int tabOrder);
    QPushButton* PlaceButton(int n, int left, int top, int width, int height, const QString& text, int tabOrder);
    void PlaceLabel(int n, int left, int top, int width, int height, const QString& text, const QFont& font,
                    QColor textColour, std::optional<QColor> colour = std::nullopt, bool visible = true);
    void ShowChannels(int firstField, std::int32_t blue, std::int32_t green, std::int32_t red);
    void ShowFieldColour(QLineEdit* field, std::int32_t code);
    // Hides a field, button or help box; when it had the focus, no control keeps it.
    void HideControl(QWidget* control);
    // A field shows a new text from its start, as a program-set text does.
    void SetFieldText(int n, const QString& text);
    void MarkerStep();
    void LoadIntoImage1(const QString& fileName);
    void ReadDecimalSeparator();
    void ShowHelpBox(int box);
    void ItemClicked(int item);

    ClientArea* client_ = nullptr;
    std::array<QLineEdit*, 56> edits_{};
    std::array<QPushButton*, 5> buttons_{};
    std::array<QPlainTextEdit*, 6> memos_{};
    std::array<int, 6> memoPressed_{};    // a left press inside the memo's text area is pending
    std::string decimalSeparator_ = ",";
    bool activated_ = false;
    bool minimized_ = false;
};

// Fonts of the window's design; the families are substituted in main.cpp.
QFont SystemFont(int pixelSize = 13);
QFont CalligraphyFont(int pixelSize);
QFont ArialFont(int pixelSize);
