#include "app/mainform.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/dialogwatcher.h"
#include "app/errorbox.h"
#include "app/helptexts.h"
#include "app/icon.h"
#include "app/surfaceaccessible.h"
#include "colour/colourcode.h"
#include "base/fileerror.h"
#include "base/messages.h"

bool NotStarted = false;
QString PictureFileName;
std::int32_t CursorX = 0, CursorY = 0;
std::int32_t MouseX = 0, MouseY = 0;
std::int32_t LastPixel = 0, ReadBlue = 0, ReadGreen = 0, ReadRed = 0, MarkerColour = 0;
bool SamplesShown = false;
bool Dragging = false;
std::int32_t DragStartX = 0, DragStartY = 0;

QString Cut250(const QString& name)
{
    return name.left(250);
}

QFont SystemFont(int pixelSize)
{
    QFont f(QStringLiteral("System"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

QFont CalligraphyFont(int pixelSize)
{
    QFont f(QStringLiteral("Lucida Calligraphy"));
    f.setPixelSize(pixelSize);
    return f;
}

QFont ArialFont(int pixelSize)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    return f;
}

namespace {

const QColor kStartGreen(56, 144, 13);   // colour code 888888
const QColor kBlue(0, 0, 255);

// Contact details are placeholders of the program's makers.
const QString kCaption = QStringLiteral(
    "Kulörkoll   Kulörkoll-gruppen, Exempelgatan 1, 123 45 Exempelstad   2000-12-08");

}  // namespace

TForm1::TForm1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIcon(QIcon(QPixmap::fromImage(PaintTinIcon())));
    setFont(SystemFont());
    // Outer size 808 x 580 at (88, 387) when not maximized.
    setGeometry(88, 387, 808, 580);

    InstallSurfaceAccessibility();
    client_ = new ClientArea(this);
    setCentralWidget(client_);
    BuildMenu();
    BuildLabels();
    BuildFields();
    BuildMemos();
    SetTabOrder();
    SetAccessibleNames();
    ReadDecimalSeparator();
    client_->UpdateExtent();
    qApp->installEventFilter(new DialogWatcher([this](const QRect& r) { RenderUncovered(r); }, this));
}

void TForm1::RenderUncovered(const QRect& screenRect)
{
    // A dialog that closes over the window uncovers part of it, which is drawn
    // anew from the window's own content: marker dots there are gone.
    QWidget* vp = client_->viewport();
    const QRect covered = QRect(vp->mapFromGlobal(screenRect.topLeft()), screenRect.size()) & vp->rect();
    if (!covered.isEmpty())
        client_->RenderContent(covered.translated(client_->ScrollOffset()));
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto submenu = [&](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [&](QMenu* menu, const char* name, const QString& caption, void (TForm1::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    QMenu* hmta = submenu("Hmta1", QStringLiteral("Hämta"));
    item(hmta, "Bild1", QStringLiteral("Bild"), &TForm1::Bild1Click);
    QMenu* bruks = submenu("bruks", QStringLiteral("Bruksanvisning"));
    item(bruks, "Read", QStringLiteral("Läsare"), &TForm1::ReadClick);
    item(bruks, "mix", QStringLiteral("Blandare"), &TForm1::mixClick);
    item(bruks, "Husm1", QStringLiteral("Husmålning"), &TForm1::Husm1Click);
    QAction* tom = bar->addAction(QString());   // an empty item with no action
    tom->setObjectName(QStringLiteral("tom"));
    QMenu* blodso = submenu("blodso", QStringLiteral("Blodsocker"));
    item(blodso, "blodbruk", QStringLiteral("Bruksanvisning"), &TForm1::blodbrukClick);
    item(blodso, "blodcol", QStringLiteral("Färgprover"), &TForm1::blodcolClick);
    QAction* villkor = bar->addAction(QStringLiteral("Villkor mm"));
    villkor->setObjectName(QStringLiteral("Villkormm1"));
    connect(villkor, &QAction::triggered, this, [this] { Villkormm1Click(); });
}

QMenu* TForm1::MenuOf(const char* name) const
{
    return menuBar()->findChild<QMenu*>(QLatin1String(name));
}

QAction* TForm1::ActionOf(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

SurfaceItem& TForm1::Label(int n)
{
    return client_->surface.items[static_cast<std::size_t>(n)];
}

SurfaceItem& TForm1::Image1()
{
    return client_->surface.items[kImage1Item];
}

void TForm1::PlaceLabel(int n, int left, int top, int width, int height, const QString& text, const QFont& font,
                        QColor textColour, std::optional<QColor> colour, bool visible)
{
    SurfaceItem& item = Label(n);
    item.rect = QRect(left, top, width, height);
    item.text = text;
    item.font = font;
    item.textColour = textColour;
    item.colour = colour;
    item.visible = visible;
}

void TForm1::BuildLabels()
{
    auto& items = client_->surface.items;
    items.resize(37);
    // Image1 is drawn first, so every label and swatch lies above the picture.
    items[kImage1Item].isPicture = true;
    items[kImage1Item].rect = QRect(0, 208, 1000, 329);

    const QColor text = palette().color(QPalette::WindowText);
    PlaceLabel(1, 368, 176, 49, 16, QStringLiteral("Summa"), SystemFont(), text, {}, false);
    PlaceLabel(2, 528, 176, 77, 16, QStringLiteral("100xblå/röd"), SystemFont(), text, {}, false);

    // The sample swatches: empty and 4 x 16 until the first table is shown.
    static const int kSwatchLeft[10] = {168, 224, 280, 336, 392, 448, 504, 560, 624, 688};
    for (int row = 1; row <= 20; ++row) {
        const int left = kSwatchLeft[(row - 1) % 10];
        const int top = row == 1 ? 263 : (row <= 10 ? 264 : 288);
        PlaceLabel(row + 2, left, top, 4, 16, QString(), SystemFont(), text, {}, false);
    }
    PlaceLabel(23, 688, 136, 30, 22, QStringLiteral("      "), ArialFont(19), text, {}, true);

    const QFont big = CalligraphyFont(48), small = CalligraphyFont(13);
    PlaceLabel(24, 152, 48, 27, 55, QStringLiteral("F"), big, QColor(255, 0, 0), kStartGreen);
    PlaceLabel(25, 280, 40, 35, 55, QStringLiteral("Ä"), big, kBlue, kStartGreen);
    PlaceLabel(26, 440, 40, 32, 55, QStringLiteral("R"), big, QColor(255, 0, 255), kStartGreen);
    PlaceLabel(27, 616, 40, 35, 55, QStringLiteral("G"), big, QColor(0, 255, 0), kStartGreen);
    PlaceLabel(28, 165, 208, 341, 15, QStringLiteral("Välkommen till mitt färgprogram som du bl a kan använda för att:"), small, kBlue);
    PlaceLabel(29, 280, 232, 158, 15, QStringLiteral("Blanda färg till sommarstugan"), small, kBlue);
    PlaceLabel(30, 280, 248, 109, 15, QStringLiteral("Analysera färgbilder"), small, kBlue);
    PlaceLabel(31, 280, 264, 122, 15, QStringLiteral("Kontrollera blodsocker"), small, kBlue);
    PlaceLabel(32, 32, 464, 111, 15, QStringLiteral("Besök min hemsida:  "), small, kBlue);
    PlaceLabel(33, 32, 488, 108, 15, QStringLiteral("och min tekniksida:  "), small, kBlue);
    PlaceLabel(34, 184, 464, 108, 16, QStringLiteral("www.example.org/kulorkoll"), SystemFont(), kBlue);
    PlaceLabel(35, 184, 488, 226, 16, QStringLiteral("www.example.org/teknik"), SystemFont(), kBlue);
    PlaceLabel(36, 152, 8, 281, 15, QString::fromUtf8(kStartReminder), small, kBlue, {}, false);

    // Labels size themselves to their text, keeping the design's height.
    for (int n : {1, 2, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}) {
        SurfaceItem& l = Label(n);
        l.rect.setWidth(std::max(l.rect.width(), QFontMetrics(l.font).horizontalAdvance(l.text)));
    }
}

QLineEdit* TForm1::PlaceEdit(int n, int left, int top, int width, const QString& text, int tabOrder)
{
    auto* e = new QLineEdit(text, client_->viewport());
    e->setObjectName(QStringLiteral("Edit%1").arg(n));
    e->setGeometry(left, top, width, 24);
    e->setProperty("tabOrder", tabOrder);
    e->setCursorPosition(0);
    e->hide();
    edits_[static_cast<std::size_t>(n)] = e;
    return e;
}

QPushButton* TForm1::PlaceButton(int n, int left, int top, int width, int height, const QString& text, int tabOrder)
{
    auto* b = new QPushButton(text, client_->viewport());
    b->setObjectName(QStringLiteral("Button%1").arg(n));
    b->setGeometry(left, top, width, height);
    b->setProperty("tabOrder", tabOrder);
    // A focused button is pressed by Enter as well as by Space.
    b->setAutoDefault(true);
    b->hide();
    buttons_[static_cast<std::size_t>(n)] = b;
    return b;
}

void TForm1::BuildFields()
{
    // Created bottom to top: the mixer and reader fields and buttons first; the
    // help boxes and the sample and estimate fields are placed among them later.
    static const int kRowTop[4] = {8, 40, 72, 104};
    for (int k = 0; k < 4; ++k) {
        const int top = kRowTop[k];
        PlaceEdit(36 + k, 8, top, 33, QStringLiteral("Nr %1").arg(k + 1), 36 + k);
        PlaceEdit(1 + k, 64, top, 41, QStringLiteral("Delar"), k);
        PlaceEdit(5 + k, 120, top, 41, QStringLiteral("Blå"), 4 + k);
        PlaceEdit(9 + k, 168, top, 41, QStringLiteral("Grön"), 8 + k);
        PlaceEdit(13 + k, 216, top, 41, QStringLiteral("Röd"), 12 + k);
        PlaceEdit(17 + k, 272, top, 81, QStringLiteral("Färgkod"), 16 + k);
        PlaceEdit(21 + k, 360, top, 121, QString(), 20 + k);
        PlaceEdit(25 + k, 488, top, 81, QStringLiteral("Färg hex"), 24 + k);
    }
    PlaceEdit(29, 0, 136, 689, QStringLiteral("Resultatfärg"), 28);
    PlaceEdit(30, 576, 56, 97, QStringLiteral("Resultat"), 30);
    PlaceEdit(31, 576, 88, 97, QStringLiteral("Resultat hex"), 31);
    PlaceEdit(32, 648, 8, 41, QStringLiteral("Blå"), 32);
    PlaceEdit(33, 696, 8, 41, QStringLiteral("Grön"), 33);
    PlaceEdit(34, 744, 8, 33, QStringLiteral("Röd"), 34);
    PlaceEdit(35, 688, 72, 89, QStringLiteral("Resultatfärg"), 35);
    PlaceEdit(40, 120, 168, 41, QStringLiteral("Blå"), 40);
    PlaceEdit(41, 168, 168, 41, QStringLiteral("Grön"), 41);
    PlaceEdit(42, 216, 168, 41, QStringLiteral("Röd"), 42);
    PlaceEdit(43, 304, 168, 57, QString(), 43);
    PlaceEdit(44, 448, 168, 73, QString(), 44);
    PlaceEdit(45, 760, 112, 17, QString(), 47);
    Edit(45)->installEventFilter(this);

    PlaceButton(1, 576, 8, 65, 33, QStringLiteral("Blanda"), 29);
    PlaceButton(2, 616, 168, 65, 25, QStringLiteral("Till Nr 4"), 45);
    PlaceButton(3, 688, 168, 65, 25, QStringLiteral("Till Nr3"), 46);
    PlaceButton(4, 696, 488, 75, 25, QStringLiteral("Start"), 56);
    Button(4)->show();
    connect(Button(1), &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button(2), &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button(3), &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button(4), &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm1::BuildMemos()
{
    static const struct { int width, height; bool scrollBar; int tabOrder; } kBox[6] = {
        {}, {545, 513, true, 48}, {545, 529, true, 49}, {545, 529, true, 57}, {529, 529, false, 58}, {545, 521, true, 64}};
    auto makeMemo = [&](int n) {
        auto* m = new QPlainTextEdit(client_->viewport());
        m->setObjectName(QStringLiteral("Memo%1").arg(n));
        m->setGeometry(0, 0, kBox[n].width, kBox[n].height);
        m->setVerticalScrollBarPolicy(kBox[n].scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m->setTabChangesFocus(true);   // Tab moves along the tab order, in and out of the box
        m->setPlainText(QString::fromUtf8(HelpText(n).data(), static_cast<qsizetype>(HelpText(n).size())));
        m->setProperty("tabOrder", kBox[n].tabOrder);
        m->viewport()->installEventFilter(this);
        m->hide();
        memos_[static_cast<std::size_t>(n)] = m;
    };
    // Stacking, bottom to top: boxes 1 and 2, the sample value fields, boxes 3
    // and 4, the estimate fields, box 5.
    makeMemo(1);
    makeMemo(2);
    static const int kSampleLeft[6] = {120, 168, 216, 304, 448, 624};
    static const int kSampleWidth[6] = {33, 33, 33, 41, 49, 33};
    static const char* const kSampleText[6] = {"Blå", "Grön", "Röd", "", "", ""};
    for (int i = 0; i < 6; ++i) {
        QLineEdit* e = PlaceEdit(46 + i, kSampleLeft[i], 200, kSampleWidth[i], QString::fromUtf8(kSampleText[i]), 50 + i);
        e->setFrame(false);
        e->setFont(ArialFont(11));
        e->resize(kSampleWidth[i], 17);
        if (i > 0)
            e->setCursor(Qt::PointingHandCursor);
    }
    makeMemo(3);
    makeMemo(4);
    for (int i = 0; i < 4; ++i)
        PlaceEdit(52 + i, 120 + 48 * i + (i == 3 ? 40 : 0), 224, 41, QString(), 59 + i);
    makeMemo(5);
}

void TForm1::SetAccessibleNames()
{
    // What a screen reader says for each field: its heading, or for the fields
    // without one, what it holds.
    static const char* const kChannel[3] = {"Blå", "Grön", "Röd"};
    for (int k = 1; k <= 4; ++k) {
        const QString row = QStringLiteral(", färg nr %1").arg(k);
        Edit(k)->setAccessibleName(QStringLiteral("Delar") + row);
        for (int c = 0; c < 3; ++c)
            Edit(4 * (c + 1) + k)->setAccessibleName(QString::fromUtf8(kChannel[c]) + row);
        Edit(16 + k)->setAccessibleName(QStringLiteral("Färgkod") + row);
        Edit(20 + k)->setAccessibleName(QStringLiteral("Färg") + row);
        Edit(24 + k)->setAccessibleName(QStringLiteral("Färg hex") + row);
        Edit(35 + k)->setAccessibleName(QStringLiteral("Nr %1").arg(k));
    }
    static const struct { int field; const char* name; } kNames[] = {
        {29, "Resultatfärg"}, {30, "Resultat"}, {31, "Resultat hex"}, {32, "Blandad blå"},
        {33, "Blandad grön"}, {34, "Blandad röd"}, {35, "Resultatfärg, ruta"}, {40, "Blå avläst"},
        {41, "Grön avläst"}, {42, "Röd avläst"}, {43, "Summa"}, {44, "100xblå/röd"},
        {45, "Läsarens tangentfält"}, {46, "Blå, färgprov"}, {47, "Grön, färgprov"}, {48, "Röd, färgprov"},
        {49, "Summa, färgprov"}, {50, "100xblå/röd, färgprov"}, {51, "Blodsocker, färgprov"},
        {52, "Uppskattat blodsocker, blå"}, {53, "Uppskattat blodsocker, grön"},
        {54, "Uppskattat blodsocker, röd"}, {55, "Uppskattat blodsocker, summa"}};
    for (const auto& n : kNames)
        Edit(n.field)->setAccessibleName(QString::fromUtf8(n.name));
    static const char* const kBoxes[6] = {"", "Läsare", "Blandare", "Blodsocker", "Husmålning", "Villkor mm"};
    for (int n = 1; n <= 5; ++n)
        Memo(n)->setAccessibleName(QStringLiteral("Hjälp: ") + QString::fromUtf8(kBoxes[n]));
}

void TForm1::SetTabOrder()
{
    std::map<int, QWidget*> order;
    for (QWidget* w : client_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant t = w->property("tabOrder");
        if (t.isValid())
            order[t.toInt()] = w;
    }
    QWidget* previous = nullptr;
    for (const auto& [tab, w] : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

std::int32_t TForm1::Pixel(int x, int y) const
{
    const QWidget* vp = client_->viewport();
    if (x < 0 || y < 0 || x >= vp->width() || y >= vp->height())
        return -1;
    if (vp->childAt(x, y) != nullptr)   // only visible children are found
        return -1;
    return client_->surface.Pixel(x, y);
}

void TForm1::SetPixel(int x, int y, std::int32_t code)
{
    if (Pixel(x, y) == -1)   // the surface itself never holds -1
        return;
    if (client_->surface.SetPixel(x, y, code))
        client_->viewport()->update(x, y, 1, 1);
}

void TForm1::SetLabelVisible(int n, bool visible)
{
    SurfaceItem& l = Label(n);
    if (l.visible == visible)
        return;
    l.visible = visible;
    client_->RenderContent(l.rect);
    client_->UpdateExtent();
}

void TForm1::SetLabelCaption(int n, const QString& caption)
{
    SurfaceItem& l = Label(n);
    const QRect old = l.rect;
    l.text = caption;
    // A label sizes itself to its caption; an empty caption measures as one blank.
    const QFontMetrics fm(l.font);
    l.rect.setWidth(caption.isEmpty() ? 4 : fm.horizontalAdvance(caption));
    client_->RenderContent(old.united(l.rect));
    client_->UpdateExtent();
}

void TForm1::SetLabelColour(int n, std::int32_t code)
{
    SurfaceItem& l = Label(n);
    l.colour = QColor::fromRgb(CodeToRgb(code));
    client_->RenderContent(l.rect);
}

void TForm1::MoveItem(int item, int left, int top)
{
    SurfaceItem& it = client_->surface.items[static_cast<std::size_t>(item)];
    const QRect old = it.rect;
    it.rect.moveTo(left, top);
    client_->RenderContent(old);
    client_->RenderContent(it.rect);
    client_->UpdateExtent();
}

void TForm1::SetWindowColour(QColor colour)
{
    // Only the surface shows the window's colour; the child widgets keep the
    // system's colours.
    client_->surface.SetWindowColour(colour);
    client_->viewport()->update();
}

void TForm1::SetPicture(const QImage& picture)
{
    Image1().picture = picture;
    client_->RenderContent(Image1().rect);
}

void TForm1::SetImage1Visible(bool visible)
{
    if (Image1().visible == visible)
        return;
    Image1().visible = visible;
    client_->RenderContent(Image1().rect);
    client_->UpdateExtent();
}

void TForm1::ShowFieldColour(QLineEdit* field, std::int32_t code)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(CodeToRgb(code)));
    field->setPalette(p);
}

void TForm1::HideControl(QWidget* control)
{
    // The focus goes to the window itself rather than on to the next field.
    // The window then stays the focus widget, so Qt gives the focus back to
    // it, not to the first field, when the window is activated again.
    if (control->hasFocus())
        setFocus(Qt::OtherFocusReason);
    control->hide();
}

void TForm1::SetFieldText(int n, const QString& text)
{
    Edit(n)->setText(text);
    Edit(n)->setCursorPosition(0);
}

void TForm1::Guarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const FileError& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    }
}

void TForm1::ShowErrorBox(const QString& message)
{
    const QString title = ErrorBoxTitle(QCoreApplication::applicationFilePath());
    const QString text = WithFullStop(message);
    if (errorBoxHook) {
        errorBoxHook(title, text);
        return;
    }
    ShowModalErrorBox(this, title, text);
}

void TForm1::ReadDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    decimalSeparator_ = point.isEmpty() ? std::string(".") : QString(point.at(0)).toStdString();
}

bool TForm1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    } else if (e->type() == QEvent::WindowDeactivate) {
        client_->CancelHold();
    } else if (e->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    return QMainWindow::event(e);
}

void TForm1::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        // Restoring from minimised repaints the window's own content: dots are gone.
        if (minimized_ && !(windowState() & Qt::WindowMinimized))
            client_->RenderContent(QRect(client_->ScrollOffset(), client_->viewport()->size()));
        minimized_ = windowState() & Qt::WindowMinimized;
    }
    QMainWindow::changeEvent(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Edit(45) && e->type() == QEvent::KeyPress) {
        // Every key that gives a character is a reader step; the field then
        // takes the character as usual. Tab and Shift+Tab move the focus and
        // give no character; neither does a key held with Alt, which the
        // field does not take either.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        if (key->modifiers() & Qt::AltModifier)
            return true;
        Edit45KeyPress(key->text().at(0).unicode());
        return false;
    }
    const bool press = e->type() == QEvent::MouseButtonPress, release = e->type() == QEvent::MouseButtonRelease;
    for (int n = 1; (press || release) && n <= 5; ++n) {
        if (watched != Memo(n)->viewport())
            continue;
        // A click is a left press and its release inside the text area; the
        // scroll bar and the border lie outside it.
        const auto* mouse = static_cast<QMouseEvent*>(e);
        int& pressed = memoPressed_[static_cast<std::size_t>(n)];
        if (mouse->button() != Qt::LeftButton)
            break;
        if (press) {
            pressed = 1;
        } else {
            const bool inside = Memo(n)->viewport()->rect().contains(mouse->position().toPoint());
            const bool wasPressed = pressed != 0;
            pressed = 0;
            if (wasPressed && inside)
                MemoClick(n);
        }
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}
