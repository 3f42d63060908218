#include "app/mainform.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

#include "app/clientarea.h"
#include "app/controlnumbers.h"
#include "app/deferredbuild.h"
#include "app/dialogwatcher.h"
#include "app/errorbox.h"
#include "app/helpboxes.h"
#include "app/icon.h"
#include "app/keycharacter.h"
#include "app/mixertool.h"
#include "app/readertool.h"
#include "app/samplestool.h"
#include "app/startscreen.h"
#include "app/surfaceaccessible.h"
#include "app/swatchdrag.h"
#include "colour/colourcode.h"
#include "surface/pointerrules.h"
#include "surface/redrawrules.h"

namespace {

// The window's title: the program, its makers' address and its date.
const QString kCaption =
    QStringLiteral("Kulörkoll   Kulörkoll-gruppen, Exempelgatan 1, 123 45 Exempelstad   2000-12-08");

}   // namespace

TForm1::TForm1(const QString& pictureName)
    : controls_(this, [this](const QString& message) { ShowErrorBox(message); }),
      mixer_(std::make_unique<MixerTool>(controls_)),
      reader_(std::make_unique<ReaderTool>(controls_, *mixer_, pictureName)),
      samples_(std::make_unique<SamplesTool>(controls_)), drag_(std::make_unique<SwatchDrag>(controls_)),
      help_(std::make_unique<HelpBoxes>(controls_)), start_(std::make_unique<StartScreen>(controls_)),
      firstRestore_(IsWayland(QGuiApplication::platformName()))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIcon(QIcon(QPixmap::fromImage(PaintTinIcon())));
    setFont(SystemFont());
    // The restored bounds, frame included; the first activation sets them
    // again by the frame the window manager reports once it has framed the
    // window.
    SetRestoredBounds(this);

    InstallSurfaceAccessibility();
    controls_.SetClientArea(new ClientArea(this, StartGreen()));
    setCentralWidget(Client());
    connect(Client(), &ClientArea::ItemEvent, this, [this](const PointerEvent& e) { ItemEvent(e); });
    BuildMenu();
    BuildLabels();
    BuildControls(true);
    ReadDecimalSeparator();
    Client()->UpdateExtent();
    if (DialogsUncoverContent(QGuiApplication::platformName()))
        qApp->installEventFilter(new DialogWatcher([this](const QRect& r) { RenderUncovered(r); }, this));
    // The first frame shows the start screen only: the fields, the other
    // buttons and the help boxes with their texts are built after it is drawn,
    // before the first input is handled, or when a control is asked for first.
    controls_.SetDeferredBuild(new DeferredBuild(this, [this] { BuildControls(false); }));
}

TForm1::~TForm1() = default;

QMenu* TForm1::MenuOf(const char* name) const
{
    return menuBar()->findChild<QMenu*>(QLatin1String(name));
}

QAction* TForm1::ActionOf(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

void TForm1::FormActivate()
{
    reader_->Activate();
    samples_->Activate();
    start_->FormActivate(firstRestore_.AtActivation());
}

void TForm1::Button4Click()
{
    start_->Button4Click();
    controls_.Guarded([&] {
        reader_->LoadStartPicture();
        Edit(kKeyField)->setFocus();
    });
}

void TForm1::Bild1Click()
{
    if (start_->Rules().OnFileCommand() == StartRules::FileCommand::Reminder)
        start_->StartReminder();
    else
        reader_->Bild1Click();
}

void TForm1::blodcolClick()
{
    if (start_->Rules().OnFileCommand() == StartRules::FileCommand::Reminder)
        start_->StartReminder();
    else
        samples_->blodcolClick();
}

void TForm1::Edit45KeyPress(char32_t key)
{
    reader_->Edit45KeyPress(key);
    if (samples_->Shown())
        samples_->EstimateKeys(key, reader_->Reading());
}

void TForm1::ItemClicked(int item)
{
    if (IsSampleSwatch(item))
        samples_->SampleSwatchClick(item - kFirstSampleSwatch + 1);
    else if (item == kImage1Item)
        reader_->Image1Click();
}

void TForm1::MemoClick(int box)
{
    help_->MemoClick(box, start_->Rules().KeyFieldAfterHelpBox());
}

// The swatches can be dragged and show a pointing hand; the pointer over
// Image1 is where a click reads.
void TForm1::ItemEvent(const PointerEvent& e)
{
    switch (e.kind) {
    case PointerEvent::Hover:
        Client()->viewport()->setCursor(IsSwatch(e.item) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        break;
    case PointerEvent::Press:
        if (IsSwatch(e.item))
            drag_->MouseDown(e.at.x(), e.at.y());
        break;
    case PointerEvent::Move:
        if (IsSwatch(e.item))
            drag_->MouseMove(e.item, e.at.x(), e.at.y());
        else if (e.item == kImage1Item)
            reader_->PointerOverImage1(e.client);
        break;
    case PointerEvent::Release:
        if (IsSwatch(e.item))
            drag_->MouseUp();
        break;
    case PointerEvent::Click: ItemClicked(e.item); break;
    }
}

void TForm1::RenderUncovered(const QRect& screenRect)
{
    // A dialog that closes over the window uncovers part of it, which is drawn
    // anew from the window's own content: marker dots there are gone.
    QWidget* vp = Client()->viewport();
    if (const auto uncovered =
            UncoveredByDialog(screenRect, vp->mapToGlobal(QPoint()), vp->size(), Client()->ScrollOffset()))
        Client()->RenderContent(*uncovered);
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
    controls_.SetDecimalSeparator(point.isEmpty() ? std::string(".") : QString(point.at(0)).toStdString());
}

bool TForm1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    } else if (e->type() == QEvent::WindowDeactivate) {
        Client()->CancelHold();
    } else if (e->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    return QMainWindow::event(e);
}

void TForm1::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        const Qt::WindowStates odd = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
        if (firstRestore_.TakeBounds(before & Qt::WindowMaximized, !(windowState() & odd)))
            SetRestoredBounds(this);
        // Restoring from minimised repaints the window's own content: dots are gone.
        const bool minimised = windowState() & Qt::WindowMinimized;
        if (const auto rendered =
                RenderedOnStateChange(minimized_, minimised, Client()->viewport()->size(), Client()->ScrollOffset()))
            Client()->RenderContent(*rendered);
        minimized_ = minimised;
    }
    QMainWindow::changeEvent(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Edit(kKeyField) && e->type() == QEvent::KeyPress) {
        // Every key that gives a character is a reader step with that whole
        // character; the field then takes the character as usual. Tab and
        // Shift+Tab move the focus and give no character; neither does a key
        // held with Alt, which the field does not take either.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        if (key->modifiers() & Qt::AltModifier)
            return true;
        Edit45KeyPress(KeyCharacter(key->text()));
        return false;
    }
    if (const int box = help_->ClickedBox(watched, e))
        MemoClick(box);
    return QMainWindow::eventFilter(watched, e);
}
