// The window's controls, one line each: where they lie, what they show at
// start, their tab order and what a screen reader says for them.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/clientarea.h"
#include "form/formlook.h"
#include "form/helptexts.h"
#include "app/mainform.h"
#include "base/messages.h"
#include "colour/colourcode.h"
#include "form/formpresenter.h"

namespace {

// Decides which widget BuildControls creates and which number series the line belongs to. The
// first two kinds both become a QLineEdit and share the Edit numbers; the last two both become a
// QPlainTextEdit and share the Memo numbers, differing only in the vertical scroll bar.
enum Kind { kField, kSampleValue, kButton, kHelpBox, kHelpBoxNoScrollBar };

// One row of the table. It holds plain values and pointers to literals, so the table can be
// constexpr and its numbers checked while compiling.
struct ControlLine {
    Kind kind;
    // Unique within its series only: Edit 1, Button 1 and Memo 1 are three different controls.
    int n;   // Edit n, Button n or Memo n
    // In pixels from the viewport's top left corner, as setGeometry takes them.
    int left, top, width, height;
    const char* text;   // a help box shows its help text
    // The rank in the tab chain, independent of the row's place in the table. The four parts
    // fields hold 0 to 3 and the blue ones 4 to 7, so Tab runs down a column before it moves to
    // the next. Two rows must not share a rank, since SetTabOrder keys a map by it; a gap, as
    // between 62 and 64, does no harm.
    int tabOrder;
    // Must not be null, because BuildControls reads its first character to see whether there is a
    // name to set.
    const char* accessibleName;   // a button's is its text
};

// In creation order, which is the stacking order among them, bottom to top:
// the mixer and reader fields and buttons, then the help boxes with the sample
// and estimate fields among them.
constexpr ControlLine kControls[] = {
    {kField, MixNumberField(1), 8, 8, 33, 24, "Nr 1", 36, "Nr 1"},
    {kField, MixPartsField(1), 64, 8, 41, 24, "Delar", 0, "Delar, färg nr 1"},
    {kField, MixBlueField(1), 120, 8, 41, 24, "Blå", 4, "Blå, färg nr 1"},
    {kField, MixGreenField(1), 168, 8, 41, 24, "Grön", 8, "Grön, färg nr 1"},
    {kField, MixRedField(1), 216, 8, 41, 24, "Röd", 12, "Röd, färg nr 1"},
    {kField, MixCodeField(1), 272, 8, 81, 24, "Färgkod", 16, "Färgkod, färg nr 1"},
    {kField, MixColourField(1), 360, 8, 121, 24, "", 20, "Färg, färg nr 1"},
    {kField, MixHexField(1), 488, 8, 81, 24, "Färg hex", 24, "Färg hex, färg nr 1"},
    {kField, MixNumberField(2), 8, 40, 33, 24, "Nr 2", 37, "Nr 2"},
    {kField, MixPartsField(2), 64, 40, 41, 24, "Delar", 1, "Delar, färg nr 2"},
    {kField, MixBlueField(2), 120, 40, 41, 24, "Blå", 5, "Blå, färg nr 2"},
    {kField, MixGreenField(2), 168, 40, 41, 24, "Grön", 9, "Grön, färg nr 2"},
    {kField, MixRedField(2), 216, 40, 41, 24, "Röd", 13, "Röd, färg nr 2"},
    {kField, MixCodeField(2), 272, 40, 81, 24, "Färgkod", 17, "Färgkod, färg nr 2"},
    {kField, MixColourField(2), 360, 40, 121, 24, "", 21, "Färg, färg nr 2"},
    {kField, MixHexField(2), 488, 40, 81, 24, "Färg hex", 25, "Färg hex, färg nr 2"},
    {kField, MixNumberField(3), 8, 72, 33, 24, "Nr 3", 38, "Nr 3"},
    {kField, MixPartsField(3), 64, 72, 41, 24, "Delar", 2, "Delar, färg nr 3"},
    {kField, MixBlueField(3), 120, 72, 41, 24, "Blå", 6, "Blå, färg nr 3"},
    {kField, MixGreenField(3), 168, 72, 41, 24, "Grön", 10, "Grön, färg nr 3"},
    {kField, MixRedField(3), 216, 72, 41, 24, "Röd", 14, "Röd, färg nr 3"},
    {kField, MixCodeField(3), 272, 72, 81, 24, "Färgkod", 18, "Färgkod, färg nr 3"},
    {kField, MixColourField(3), 360, 72, 121, 24, "", 22, "Färg, färg nr 3"},
    {kField, MixHexField(3), 488, 72, 81, 24, "Färg hex", 26, "Färg hex, färg nr 3"},
    {kField, MixNumberField(4), 8, 104, 33, 24, "Nr 4", 39, "Nr 4"},
    {kField, MixPartsField(4), 64, 104, 41, 24, "Delar", 3, "Delar, färg nr 4"},
    {kField, MixBlueField(4), 120, 104, 41, 24, "Blå", 7, "Blå, färg nr 4"},
    {kField, MixGreenField(4), 168, 104, 41, 24, "Grön", 11, "Grön, färg nr 4"},
    {kField, MixRedField(4), 216, 104, 41, 24, "Röd", 15, "Röd, färg nr 4"},
    {kField, MixCodeField(4), 272, 104, 81, 24, "Färgkod", 19, "Färgkod, färg nr 4"},
    {kField, MixColourField(4), 360, 104, 121, 24, "", 23, "Färg, färg nr 4"},
    {kField, MixHexField(4), 488, 104, 81, 24, "Färg hex", 27, "Färg hex, färg nr 4"},
    {kField, kMixColourStrip, 0, 136, 689, 24, "Resultatfärg", 28, "Resultatfärg"},
    {kField, kMixCodeField, 576, 56, 97, 24, "Resultat", 30, "Resultat"},
    {kField, kMixHexField, 576, 88, 97, 24, "Resultat hex", 31, "Resultat hex"},
    {kField, kMixedBlueField, 648, 8, 41, 24, "Blå", 32, "Blandad blå"},
    {kField, kMixedGreenField, 696, 8, 41, 24, "Grön", 33, "Blandad grön"},
    {kField, kMixedRedField, 744, 8, 33, 24, "Röd", 34, "Blandad röd"},
    {kField, kMixColourBox, 688, 72, 89, 24, "Resultatfärg", 35, "Resultatfärg, ruta"},
    {kField, kReadingField, 120, 168, 41, 24, "Blå", 40, "Blå avläst"},
    {kField, kReadingField + 1, 168, 168, 41, 24, "Grön", 41, "Grön avläst"},
    {kField, kReadingField + 2, 216, 168, 41, 24, "Röd", 42, "Röd avläst"},
    {kField, kReadingField + 3, 304, 168, 57, 24, "", 43, "Summa"},
    {kField, kReadingField + 4, 448, 168, 73, 24, "", 44, "100xblå/röd"},
    {kField, kKeyField, 760, 112, 17, 24, "", 47, "Läsarens tangentfält"},
    {kButton, kMixButton, 576, 8, 65, 33, "Blanda", 29, ""},
    {kButton, kToNr4Button, 616, 168, 65, 25, "Till Nr 4", 45, ""},
    {kButton, kToNr3Button, 688, 168, 65, 25, "Till Nr3", 46, ""},
    {kButton, kStartButton, 696, 488, 75, 25, "Start", 56, ""},
    {kHelpBox, 1, 0, 0, 545, 513, "", 48, "Hjälp: Läsare"},
    {kHelpBox, 2, 0, 0, 545, 529, "", 49, "Hjälp: Blandare"},
    {kSampleValue, kSampleField, 120, 200, 33, 17, "Blå", 50, "Blå, färgprov"},
    {kSampleValue, kSampleField + 1, 168, 200, 33, 17, "Grön", 51, "Grön, färgprov"},
    {kSampleValue, kSampleField + 2, 216, 200, 33, 17, "Röd", 52, "Röd, färgprov"},
    {kSampleValue, kSampleField + 3, 304, 200, 41, 17, "", 53, "Summa, färgprov"},
    {kSampleValue, kSampleField + 4, 448, 200, 49, 17, "", 54, "100xblå/röd, färgprov"},
    {kSampleValue, kSampleSugarField, 624, 200, 33, 17, "", 55, "Blodsocker, färgprov"},
    {kHelpBox, 3, 0, 0, 545, 529, "", 57, "Hjälp: Blodsocker"},
    {kHelpBoxNoScrollBar, 4, 0, 0, 529, 529, "", 58, "Hjälp: Husmålning"},
    {kField, kEstimateField, 120, 224, 41, 24, "", 59, "Uppskattat blodsocker, blå"},
    {kField, kEstimateField + 1, 168, 224, 41, 24, "", 60, "Uppskattat blodsocker, grön"},
    {kField, kEstimateField + 2, 216, 224, 41, 24, "", 61, "Uppskattat blodsocker, röd"},
    {kField, kEstimateField + 3, 304, 224, 41, 24, "", 62, "Uppskattat blodsocker, summa"},
    {kHelpBox, 5, 0, 0, 545, 521, "", 64, "Hjälp: Villkor mm"},

};

// The control table numbers each control once, up to the counts the window
// keeps its controls by.
constexpr int HighestNumber(std::initializer_list<Kind> kinds)
{
    // Takes a list of kinds because two kinds can share one number series. The result is 0 when no
    // row has one of the kinds.
    int highest = 0;
    for (const ControlLine& c : kControls)
        for (Kind k : kinds)
            if (c.kind == k)
                highest = std::max(highest, c.n);
    return highest;
}
// FormControls keeps its fields in an array of kEditCount + 1 elements indexed by number, so a
// highest number equal to the count keeps SetEdit inside it. A new field with a higher number
// stops the build here until the count is raised; the two checks below do the same for buttons and
// help boxes.
static_assert(HighestNumber({kField, kSampleValue}) == kEditCount);
static_assert(HighestNumber({kButton}) == kButtonCount);
static_assert(HighestNumber({kHelpBox, kHelpBoxNoScrollBar}) == kHelpBoxCount);

// The top left corners of the sample swatches Label3 .. Label22, rows 1 .. 20.
constexpr QPoint kSampleSwatchCorner[kSampleRows] = {{168, 263}, {224, 264}, {280, 264}, {336, 264}, {392, 264},
                                                     {448, 264}, {504, 264}, {560, 264}, {624, 264}, {688, 264},
                                                     {168, 288}, {224, 288}, {280, 288}, {336, 288}, {392, 288},
                                                     {448, 288}, {504, 288}, {560, 288}, {624, 288}, {688, 288}};

}   // namespace


// Builds the bar from left to right in the order of the calls. The handlers capture the window and
// read form_ when an item is chosen, not while the menu is built.
void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The menu and the action that stands for it on the bar are two objects, so both get the name
    // and either can be found by it.
    auto submenu = [&](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    // The inner lambda takes no argument, so the checked flag that triggered sends is dropped. The
    // window is the context object, which ends the connection when the window is destroyed.
    auto item = [&](QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    };
    QMenu* hmta = submenu("Hmta1", QStringLiteral("Hämta"));
    item(hmta, "Bild1", QStringLiteral("Bild"), [this] { form_->Bild1Click(); });
    QMenu* bruks = submenu("bruks", QStringLiteral("Bruksanvisning"));
    item(bruks, "Read", QStringLiteral("Läsare"), [this] { form_->ShowHelpBox(kReaderHelp); });
    item(bruks, "mix", QStringLiteral("Blandare"), [this] { form_->ShowHelpBox(kMixerHelp); });
    item(bruks, "Husm1", QStringLiteral("Husmålning"), [this] { form_->ShowHelpBox(kHousePaintingHelp); });
    QAction* tom = bar->addAction(QString());   // an empty item with no action
    tom->setObjectName(QStringLiteral("tom"));
    QMenu* blodso = submenu("blodso", QStringLiteral("Blodsocker"));
    item(blodso, "blodbruk", QStringLiteral("Bruksanvisning"), [this] { form_->ShowHelpBox(kBloodSugarHelp); });
    item(blodso, "blodcol", QStringLiteral("Färgprover"), [this] { form_->blodcolClick(); });
    // Sits directly on the bar without a submenu, so choosing it runs the handler at once.
    QAction* villkor = bar->addAction(QStringLiteral("Villkor mm"));
    villkor->setObjectName(QStringLiteral("Villkormm1"));
    connect(villkor, &QAction::triggered, this, [this] { form_->ShowHelpBox(kConditionsHelp); });
}

// Fills the whole item list locally and hands it to the surface in one step. An item's index is
// its label number, the same index FormControls::Label later reads it by.
void TForm1::BuildLabels()
{
    // One element more than there are labels, so that label n can sit at index n without an
    // offset.
    std::vector<SurfaceItem> items(kLabelCount + 1);
    // Image1 is drawn first, so every label and swatch lies above the picture.
    items[kImage1Item].isPicture = true;
    items[kImage1Item].rect = QRect(kImage1Box.left, kImage1Box.top, kImage1Box.width, kImage1Box.height);

    const QColor text = palette().color(QPalette::WindowText);
    const QColor green = StartGreen();
    const QColor red(255, 0, 0), blue(0, 0, 255), magenta(255, 0, 255), lime(0, 255, 0);
    const QFont big = CalligraphyFont(48), small = CalligraphyFont(13);
    // Overwrites everything set here for item n, so a number placed twice keeps the later values.
    // An empty optional for the colour leaves the item with no colour of its own.
    auto place = [&](int n, int left, int top, int width, int height, const QString& caption, const QFont& font,
                     QColor textColour, std::optional<QColor> colour, bool visible) {
        SurfaceItem& item = items[static_cast<std::size_t>(n)];
        item.rect = QRect(left, top, width, height);
        item.text = caption;
        item.font = font;
        item.textColour = textColour;
        item.colour = colour;
        item.visible = visible;
    };
    place(kSumLabel, 368, 176, 49, 16, QStringLiteral("Summa"), SystemFont(), text, {}, false);
    place(kRatioLabel, 528, 176, 77, 16, QStringLiteral("100xblå/röd"), SystemFont(), text, {}, false);
    // The sample swatches: empty, as wide as an empty caption and 16 high,
    // until the first table is shown.
    for (int row = 1; row <= kSampleRows; ++row) {
        // Rows count from 1 and the array from 0: row 1 takes element 0, at (168, 263), and row 20
        // takes element 19, at (688, 288).
        const QPoint corner = kSampleSwatchCorner[row - 1];
        place(SampleSwatch(row), corner.x(), corner.y(), kEmptyCaptionWidth, 16, QString(), SystemFont(), text, {},
              false);
    }
    // Not among the labels widened below, so it keeps its width of 30 whatever its blanks measure
    // in this font.
    place(kTestSwatch, 688, 136, 30, 22, QStringLiteral("      "), ArialFont(19), text, {}, true);
    place(kFirstStartLabel, 152, 48, 27, 55, QStringLiteral("F"), big, red, green, true);
    place(25, 280, 40, 35, 55, QStringLiteral("Ä"), big, blue, green, true);
    place(26, 440, 40, 32, 55, QStringLiteral("R"), big, magenta, green, true);
    place(27, 616, 40, 35, 55, QStringLiteral("G"), big, lime, green, true);
    place(28, 165, 208, 341, 15, QStringLiteral("Välkommen till mitt färgprogram som du bl a kan använda för att:"),
          small, blue, {}, true);
    place(29, 280, 232, 158, 15, QStringLiteral("Blanda färg till sommarstugan"), small, blue, {}, true);
    place(30, 280, 248, 109, 15, QStringLiteral("Analysera färgbilder"), small, blue, {}, true);
    place(31, 280, 264, 122, 15, QStringLiteral("Kontrollera blodsocker"), small, blue, {}, true);
    place(32, 32, 464, 111, 15, QStringLiteral("Besök min hemsida:  "), small, blue, {}, true);
    place(33, 32, 488, 108, 15, QStringLiteral("och min tekniksida:  "), small, blue, {}, true);
    place(34, 184, 464, 108, 16, QStringLiteral("www.example.org/kulorkoll"), SystemFont(), blue, {}, true);
    place(35, 184, 488, 226, 16, QStringLiteral("www.example.org/teknik"), SystemFont(), blue, {}, true);
    // Placed hidden, unlike the other start labels, but still measured below so that its width
    // already fits when it is shown.
    place(kStartReminderLabel, 152, 8, 281, 15, QString::fromUtf8(kStartReminder), small, blue, {}, false);

    // Labels size themselves to their text, keeping the height they are placed with.
    std::vector<int> sized = {kSumLabel, kRatioLabel};
    // The start labels must keep consecutive numbers, since this loop takes the whole range
    // between the two constants.
    for (int n = kFirstStartLabel; n <= kStartReminderLabel; ++n)
        sized.push_back(n);
    for (const int n : sized) {
        SurfaceItem& l = items[static_cast<std::size_t>(n)];
        // The width only grows. Label 31 is placed 122 wide: a text measuring 130 in its font
        // widens it to 130, while one measuring 110 leaves it at 122.
        l.rect.setWidth(std::max(l.rect.width(), QFontMetrics(l.font).horizontalAdvance(l.text)));
    }
    Client()->surface.SetItems(std::move(items));
}

// Meant to run twice, first with true and then with false. The first run creates and shows Start
// alone; the second creates the rest hidden, and needs Start to exist already because it restacks
// it and links it into the tab chain.
void TForm1::BuildControls(bool startScreen)
{
    // The start screen shows only Start. The other controls are built after
    // the first frame; Start then goes back to its place in the table's
    // stacking order, under the control that follows it there.
    QWidget* viewport = Client()->viewport();
    bool passedStart = false;
    QWidget* afterStart = nullptr;
    for (const ControlLine& c : kControls) {
        const bool isStart = c.kind == kButton && c.n == kStartButton;
        // Must come before the skip below. In the second run the Start row itself is skipped, yet
        // it still has to mark that the rows from here on lie above Start.
        passedStart = passedStart || isStart;
        // With startScreen true this lets through the Start row alone; with false it lets through
        // the rows other than Start.
        if (isStart != startScreen)
            continue;
        const QString text = QString::fromUtf8(c.text);
        QWidget* w = nullptr;
        switch (c.kind) {
        case kField:
        case kSampleValue: {
            auto* e = new QLineEdit(text, viewport);
            e->setObjectName(QStringLiteral("Edit%1").arg(c.n));
            // Without this the cursor stands at the end, and a text wider than the field would
            // show its tail instead of its beginning.
            e->setCursorPosition(0);
            if (c.kind == kSampleValue) {
                e->setFrame(false);
                e->setFont(ArialFont(11));
                // The row's values beside the first can be pointed at.
                if (c.n != kSampleField)
                    e->setCursor(Qt::PointingHandCursor);
            }
            // Registers the field so that Edit(n) finds it. The viewport, as its parent, owns it
            // and deletes it; the view keeps just the pointer.
            view_.SetEdit(c.n, e);
            w = e;
            break;
        }
        case kButton: {
            auto* b = new QPushButton(text, viewport);
            b->setObjectName(QStringLiteral("Button%1").arg(c.n));
            // A focused button is pressed by Enter as well as by Space.
            b->setAutoDefault(true);
            view_.SetButton(c.n, b);
            w = b;
            break;
        }
        case kHelpBox:
        case kHelpBoxNoScrollBar: {
            auto* m = new QPlainTextEdit(viewport);
            m->setObjectName(QStringLiteral("Memo%1").arg(c.n));
            m->setVerticalScrollBarPolicy(c.kind == kHelpBox ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            m->setTabChangesFocus(true);   // Tab moves along the tab order, in and out of the box
            // The length is passed along with the pointer, so the conversion does not depend on a
            // terminating zero.
            m->setPlainText(QString::fromUtf8(HelpText(c.n).data(), static_cast<qsizetype>(HelpText(c.n).size())));
            view_.SetMemo(c.n, m);
            w = m;
            break;
        }
        }
        w->setGeometry(c.left, c.top, c.width, c.height);
        // Carries the rank on the widget itself, because SetTabOrder goes through the viewport's
        // children and not through the table.
        w->setProperty("tabOrder", c.tabOrder);
        if (*c.accessibleName)
            w->setAccessibleName(QString::fromUtf8(c.accessibleName));
        // An explicitly hidden child stays hidden when its parent is shown, so the control appears
        // only once something shows it by number.
        w->hide();
        // Picks the first control created after the Start row, which in this table is help box 1.
        // In the first run it stays null, since Start is the only row to get this far.
        if (passedStart && afterStart == nullptr && !isStart)
            afterStart = w;
    }
    if (startScreen) {
        Button(kStartButton)->show();
        // Connected already in the first run, so that Start responds while the other controls do
        // not exist yet.
        connect(Button(kStartButton), &QPushButton::clicked, this, [this] { form_->Button4Click(); });
        return;
    }
    // Start was created first and so lies below all its siblings. Placing it directly under help
    // box 1 puts it above the fields and buttons listed before it, while the help boxes still
    // cover it.
    if (afterStart != nullptr)
        Button(kStartButton)->stackUnder(afterStart);
    // These connections wait until the loop is done, when the three buttons are registered.
    // Mixer() is called at each click, not here.
    connect(Button(kMixButton), &QPushButton::clicked, this, [this] { form_->Mixer().Button1Click(); });
    connect(Button(kToNr4Button), &QPushButton::clicked, this, [this] { form_->Mixer().Button2Click(); });
    connect(Button(kToNr3Button), &QPushButton::clicked, this, [this] { form_->Mixer().Button3Click(); });
    // Comes last because the chain is built from the children that exist now; Start, with rank 56,
    // is among them from the first run.
    SetTabOrder();
}

void TForm1::SetTabOrder()
{
    // The map sorts the widgets by rank, whatever order findChildren returns them in.
    std::map<int, QWidget*> order;
    // Direct children only, which leaves out the inner widgets of a help box, such as its scroll
    // bars and its own viewport.
    for (QWidget* w : Client()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant t = w->property("tabOrder");
        // A child of the viewport that did not come from the table has no such property and stays
        // out of the chain.
        if (t.isValid())
            order[t.toInt()] = w;
    }
    QWidget* previous = nullptr;
    // Each call puts the second widget right after the first, so the pairs must go in ascending
    // order: ranks 0 and 1, then 1 and 2, and so on. Across a gap the neighbours are joined
    // directly, 62 with 64.
    for (const auto& [tab, w] : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        // The first widget has no predecessor and is only remembered here, as the start of the
        // first pair.
        previous = w;
    }
}
