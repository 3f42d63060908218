#include "app/mainform.h"

#include <QApplication>
#include <QMenuBar>

#include "app/clientarea.h"
#include "app/deferredbuild.h"
#include "app/errorbox.h"
#include "app/inputrouter.h"
#include "app/surfaceaccessible.h"
#include "app/windowframe.h"
#include "form/decimalseparator.h"
#include "form/errorboxrules.h"
#include "form/formlook.h"
#include "form/formpresenter.h"
#include "form/icon.h"
#include "form/redrawrules.h"

namespace {

// The window's title: the program, its makers' address and its date.
const QString kCaption =
    QStringLiteral("Kulörkoll   Kulörkoll-gruppen, Exempelgatan 1, 123 45 Exempelstad   2000-12-08");

}   // namespace

TForm1::TForm1(const QString& pictureName)
    : view_(this, [this](const QString& message) { ShowErrorBox(message); }),
      form_(
          std::make_unique<FormPresenter>(view_, pictureName.toStdString(), IsWayland(QGuiApplication::platformName())))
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
    view_.SetClientArea(new ClientArea(this, StartGreen()));
    setCentralWidget(Client());
    BuildMenu();
    BuildLabels();
    BuildControls(true);
    view_.SetDecimalSeparator(DecimalSeparatorOf(QLocale().decimalPoint()));
    Client()->UpdateExtent();
    // The first frame shows the start screen only: the fields, the other
    // buttons and the help boxes with their texts are built after it is drawn,
    // before the first input is handled, or when a control is asked for first.
    auto* deferred = new DeferredBuild(this, [this] {
        BuildControls(false);
        if (router_ != nullptr)
            router_->WatchControls();
    });
    view_.SetDeferredBuild(deferred);
    router_ = new InputRouter(this, view_, *form_, deferred);
}

TForm1::~TForm1()
{
    // The router goes first: the presenters and the view it hands events to
    // are members, gone before QWidget's destructor deletes the children and
    // sends its last events.
    delete router_;
}

QMenu* TForm1::MenuOf(const char* name) const
{
    return menuBar()->findChild<QMenu*>(QLatin1String(name));
}

QAction* TForm1::ActionOf(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

ReaderPresenter& TForm1::Reader()
{
    return form_->Reader();
}

SamplesPresenter& TForm1::Samples()
{
    return form_->Samples();
}

const SwatchDrag& TForm1::Drag() const
{
    return form_->Drag();
}

const StartScreen& TForm1::Start() const
{
    return form_->Start();
}

bool TForm1::Activated() const
{
    return router_->Activated();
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
