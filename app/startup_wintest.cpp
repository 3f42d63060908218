// The window's first frame: the start screen draws with installed faces, and
// the controls it does not show are built after the frame, yet always before
// the first input is handled, whenever that input comes.
#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QtTest>

#include "app/clientarea.h"
#include "app/mainform.h"
#include "colour/colourcode.h"
#include "form/formlook.h"
#include "form/formpresenter.h"

namespace {

// A widget that shows a surface as the client area does, in a bold font of its own.
// The first inputs that may reach the window before its controls are built.
enum FirstInput { SpaceOnStart, SwatchDragged, SpacePostedToStart };

class SurfaceWidget : public QWidget {
public:
    WindowSurface surface;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        surface.Paint(p, e->rect());
    }
};

// Every control of the window exists, the help boxes hold their texts and the
// tab order is set. The controls are found by name: asking the window for
// one would build them.
bool AllBuilt(const TForm1& form)
{
    auto edit = [&](int n) { return form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n)); };
    for (int n = 1; n <= 55; ++n)
        if (edit(n) == nullptr)
            return false;
    for (int n = 1; n <= 4; ++n)
        if (form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(n)) == nullptr)
            return false;
    for (int n = 1; n <= 5; ++n) {
        const auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo%1").arg(n));
        if (memo == nullptr || memo->toPlainText().isEmpty())
            return false;
    }
    return edit(1)->nextInFocusChain() == edit(2) &&
           edit(44)->nextInFocusChain() == form.findChild<QPushButton*>(QStringLiteral("Button2"));
}

// Notes whether every control existed when the first input event reached the
// object it watches. Watching the receiver itself, it sees the event after
// every filter installed on the application.
class FirstInputWatch : public QObject {
public:
    explicit FirstInputWatch(const TForm1& form) : form_(form) { }
    bool seen = false, built = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!seen && e->isInputEvent()) {
            seen = true;
            built = AllBuilt(form_);
        }
        return false;
    }

private:
    const TForm1& form_;
};

}   // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void FacesAreTheInstalledOnes_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("bold");
        QTest::newRow("system") << SystemFont() << true;
        QTest::newRow("calligraphy 48") << CalligraphyFont(48) << false;
        QTest::newRow("calligraphy 13") << CalligraphyFont(13) << false;
        QTest::newRow("Arial 19") << ArialFont(19) << false;
        QTest::newRow("Arial 11") << ArialFont(11) << false;
    }

    void FacesAreTheInstalledOnes()
    {
        // The family asked for is the one drawn with: no substitute, no fallback.
        QFETCH(QFont, font);
        QFETCH(bool, bold);
        const QFontInfo drawn(font);
        QCOMPARE(drawn.family().section(QStringLiteral(" ["), 0, 0), font.family());
        QCOMPARE(drawn.bold(), bold);
        QCOMPARE(drawn.pixelSize(), font.pixelSize());
    }

    void CalligraphyIsTheOpenTypeFace()
    {
        // Of the installed Z003 files the OpenType one is drawn with: it has
        // the font tables of an OpenType face, which a Type 1 face has not.
        if (!QFile::exists(QString::fromLatin1(kCalligraphyFontFile)))
            QSKIP("fonts-urw-base35's OpenType files are not installed");
        for (int size : {48, 13})
            QVERIFY(!QRawFont::fromFont(CalligraphyFont(size)).fontTable("CFF ").isEmpty());
    }

    void ControlsAreBuiltAfterTheFirstFrame()
    {
        TForm1 form;
        QVERIFY(form.findChild<QPushButton*>(QStringLiteral("Button4")) != nullptr);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Edit1")), nullptr);
        QCOMPARE(form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")), nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(AllBuilt(form));
        // Start lies in the table's stacking order: above the fields and the
        // other buttons, under the first help box.
        const QObjectList order = form.Client()->viewport()->children();
        QCOMPARE(order.indexOf(form.Memo(1)), order.indexOf(form.Button(4)) + 1);
        QCOMPARE(order.indexOf(form.Button(3)), order.indexOf(form.Button(4)) - 1);
    }

    void StartScreenKeepsNoSurfaceImage()
    {
        // The start screen draws its items straight onto the screen; the
        // surface's image is made only for the first pixel read, and holds
        // what the screen shows wherever no control covers it.
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(AllBuilt(form));
        const QImage shown = form.Client()->viewport()->grab().toImage();
        QVERIFY(!form.Client()->surface.HasImage());
        int compared = 0;
        for (int y = 0; y < shown.height(); y += 3)
            for (int x = 0; x < shown.width(); x += 3)
                if (const std::int32_t code = form.Pixel(x, y); code != -1) {
                    QCOMPARE(RgbToCode(shown.pixel(x, y)), code);
                    ++compared;
                }
        QVERIFY(form.Client()->surface.HasImage());
        QVERIFY(compared > shown.width() * shown.height() / 18);
    }

    void CaptionsOnTheScreenKeepTheirOwnFont()
    {
        // A caption's font leaves the weight unset; on the screen it is drawn
        // as in the image, not in the bold font of the widget below it.
        SurfaceWidget widget;
        widget.setFont(SystemFont());
        SurfaceItem caption;
        caption.rect = QRect(2, 2, 90, 24);
        caption.visible = true;
        caption.text = QStringLiteral("Kulör 19");
        caption.font = ArialFont(19);
        widget.surface.SetItems({caption});
        widget.resize(100, 30);
        widget.surface.Resize(widget.size());
        const QImage shown = widget.grab().toImage();
        QVERIFY(!widget.surface.HasImage());
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), widget.surface.Image());
    }

    void ControlAskedForFirstIsBuiltWithTheRest()
    {
        TForm1 form;   // never shown, as by a tool driven without the window
        QVERIFY(form.Memo(3) != nullptr);
        QVERIFY(AllBuilt(form));
        QCOMPARE(form.Edit(kKeyField)->objectName(), QStringLiteral("Edit45"));
    }

    void InputBeforeTheBuildFindsEveryControl_data()
    {
        QTest::addColumn<int>("input");
        QTest::newRow("Space on Start") << int{SpaceOnStart};
        QTest::newRow("test swatch dragged") << int{SwatchDragged};
        QTest::newRow("Space posted to Start") << int{SpacePostedToStart};
    }

    void InputBeforeTheBuildFindsEveryControl()
    {
        QFETCH(int, input);
        TForm1 form;
        form.errorBoxHook = [](const QString&, const QString& text) { QFAIL(qPrintable("unexpected box: " + text)); };
        form.show();   // no event has been handled yet: nothing painted, nothing built
        QWidget* start = form.findChild<QPushButton*>(QStringLiteral("Button4"));
        QWidget* receiver = input == SwatchDragged ? form.Client()->viewport() : start;
        FirstInputWatch watch(form);
        receiver->installEventFilter(&watch);
        const QRect swatch = form.Label(kTestSwatch).rect;
        if (input == SpaceOnStart) {
            QTest::keyClick(start, Qt::Key_Space);
        } else if (input == SwatchDragged) {
            QTest::mousePress(receiver, Qt::LeftButton, {}, swatch.topLeft() + QPoint(5, 3));
            QTest::mouseMove(receiver, QPoint(305, 308));
            QTest::mouseRelease(receiver, Qt::LeftButton, {}, QPoint(305, 308));
        } else {
            QCoreApplication::postEvent(start, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
            QCoreApplication::postEvent(start, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
            QTRY_VERIFY(!start->isVisibleTo(&form));
        }
        QVERIFY(watch.seen);
        QVERIFY(watch.built);
        if (input == SwatchDragged) {
            QCOMPARE(form.Label(kTestSwatch).rect.topLeft(), QPoint(300, 305));
        } else {
            // Start was handled: the working screen's fields are shown.
            QVERIFY(!start->isVisibleTo(&form));
            for (int n = 1; n <= kKeyField; ++n)
                QVERIFY2(form.Edit(n)->isVisibleTo(&form), qPrintable(QString::number(n)));
        }
    }
};

QTEST_MAIN(StartupTest)
#include "startup_wintest.moc"
