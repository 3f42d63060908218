// The window's start screen, Start, the reminder and the mixer, driven by real
// key and mouse events on the offscreen platform.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/clientarea.h"
#include "app/mainform.h"
#include "app/tabledialog.h"
#include "bloodsugar/ffetchc.h"
#include "colour/colourcode.h"
#include "form/formpresenter.h"
#include "form/startscreen.h"
#include "reader/reader.h"

// QtTest runs the private slots as tests, with init before and cleanup after each test and each
// data row, so no test inherits another's window state. The helpers above the slots are plain
// private methods, which keeps QtTest from running them as tests. Tests that need a picture
// argument or another error hook replace the form that init opened.
class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // The hooks are set before show, so a box or dialog during the first activation already meets
    // them. The wait matters because the start values are set on activation. If it fails within
    // init, QtTest skips the test function.
    void Open()
    {
        form = std::make_unique<TForm1>();
        // Without the hook ShowErrorBox would open a modal box and the run would wait for someone
        // to close it.
        form->errorBoxHook = [](const QString&, const QString& text) { QFAIL(qPrintable("unexpected box: " + text)); };
        // qFatal ends the whole run; the return after it only gives the lambda its result.
        form->View().pictureDialogHook = [](const QString&) -> std::optional<QString> {
            qFatal("no dialog expected");
            return std::nullopt;
        };
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Another window takes the activation and gives it back, as when the user
    // switches to another program and back.
    void SwitchAwayAndBack()
    {
        QWidget other;
        other.show();
        other.activateWindow();
        // Waiting here makes sure that the form has really lost the activation before it is asked
        // to take it back.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    QPoint Background() const { return {5, 180}; }   // no control covers it on either screen

private slots:
    void init() { Open(); }
    // Runs after a failed test too, so the window never outlives its test.
    void cleanup() { form.reset(); }

    void StartScreenAfterActivation()
    {
        QVERIFY(form->Activated());
        QVERIFY(form->Start().Rules().NotStarted());
        QVERIFY(!form->Samples().Model().Shown());
        QCOMPARE(form->Reader().Model().Cursor().x, 1);
        QCOMPARE(form->Reader().Model().Cursor().y, 205);
        QCOMPARE(QString::fromStdString(form->Reader().PictureFileName()), QStringLiteral("bild.bmp"));
        QCOMPARE(form->Samples().Model().TableFileName(), std::string("burk.tab"));
        // The state is a set of flags, so the test is for the one bit, not for equality.
        QVERIFY(form->windowState() & Qt::WindowMaximized);
        // A colour code is blue * 65536 + green * 256 + red. 888888 is thus blue 13, green 144,
        // red 56, since 13 * 65536 + 144 * 256 + 56 = 888888.
        QCOMPARE(form->Pixel(Background().x(), Background().y()), 888888);
        QVERIFY(form->Label(24).visible && form->Label(35).visible);
        QVERIFY(!form->Label(36).visible);
        QVERIFY(form->Label(23).visible);
        QVERIFY(form->Button(4)->isVisible());
        QVERIFY(form->Button(4)->hasFocus());
        // Asking for a field makes the view run the deferred build if it has not run yet, so this
        // also checks that the fields are built hidden.
        for (int n = 1; n <= 55; ++n)
            QVERIFY2(!form->Edit(n)->isVisible(), qPrintable(QString::number(n)));
        QVERIFY(!form->Image1().visible);
        // The big red "F" is red on the start screen's own green.
        const QRect f = form->Label(24).rect;
        bool red = false;
        // Code 255 is pure red: blue and green are 0. The whole rectangle is scanned because the
        // place of the letter's strokes depends on the font; one matching pixel is enough.
        for (int x = f.left(); x < f.right(); ++x)
            for (int y = f.top(); y < f.bottom(); ++y)
                red |= form->Pixel(x, y) == 255;
        QVERIFY(red);
    }

    // Before Start a menu item may only bring up the reminder, label 36: no picture, no samples,
    // no label from 3 to 22, and no change of focus. Pressing Start takes the reminder away again.
    void ReminderBeforeStartDoesNothingElse()
    {
        // Remembered before the first trigger, to compare with once both items have been tried.
        QWidget* focused = QApplication::focusWidget();
        form->ActionOf("Bild1")->trigger();
        QVERIFY(form->Label(36).visible);
        QVERIFY(!form->Image1().visible);
        form->ActionOf("blodcol")->trigger();
        QVERIFY(!form->Samples().Model().Shown());
        for (int n = 3; n <= 22; ++n)
            QVERIFY(!form->Label(n).visible);
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(form->Start().Rules().NotStarted());
        QTest::keyClick(form->Button(4), Qt::Key_Space);
        QVERIFY(!form->Label(36).visible);
    }

    void StartByClickEnterAndSpace_data()
    {
        // Enter and Return are separate key codes in Qt (the keypad's and the main one), so each
        // has its own row.
        QTest::addColumn<int>("how");
        QTest::newRow("click") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Return") << 2;
        QTest::newRow("Space") << 3;
    }

    void StartByClickEnterAndSpace()
    {
        QFETCH(int, how);
        // The keys go to whatever widget has the focus, not to Button(4) by name, so these rows
        // also depend on Start holding the focus.
        if (how == 0)
            QTest::mouseClick(form->Button(4), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), how == 1   ? Qt::Key_Enter
                                                         : how == 2 ? Qt::Key_Return
                                                                    : Qt::Key_Space);
        QVERIFY(!form->Start().Rules().NotStarted());
        QVERIFY(!form->Button(4)->isVisible());
        for (int n = 24; n <= 36; ++n)
            QVERIFY(!form->Label(n).visible);
        // Start shows fields 1 to 45 only; 46 to 55 stay hidden.
        for (int n = 1; n <= 45; ++n)
            QVERIFY(form->Edit(n)->isVisible());
        for (int n = 46; n <= 55; ++n)
            QVERIFY(!form->Edit(n)->isVisible());
        QVERIFY(form->Button(1)->isVisible() && form->Button(2)->isVisible() && form->Button(3)->isVisible());
        QVERIFY(form->Label(1).visible && form->Label(2).visible);
        QVERIFY(form->Edit(45)->hasFocus());
        // After Start the background is the palette's button colour. Qt keeps red in the high byte
        // and a colour code keeps blue there, hence the conversion.
        const QColor face = QApplication::palette().color(QPalette::Button);
        QCOMPARE(form->Pixel(Background().x(), Background().y()), RgbToCode(face.rgb()));
        QVERIFY(!form->Image1().visible);   // no bild.bmp here
    }

    // The first activation sets the table name and the cursor. A later one must leave both alone,
    // or switching programs would throw away the user's work.
    void ActivationDefaultsRunOnce()
    {
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
        form->Samples().Model().SetTableFileName("other.tab");
        // Only x differs from the start cursor (1, 205), so x is the coordinate checked below.
        form->Reader().Model().SetCursor({300, 205});
        SwitchAwayAndBack();
        QVERIFY(!form->Start().Rules().NotStarted());
        QCOMPARE(form->Samples().Model().TableFileName(), std::string("other.tab"));
        QCOMPARE(form->Reader().Model().Cursor().x, 300);
    }

    void BlandaMixesAndFocusesTheKeyField()
    {
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
        // Start has already put the focus in the key field. Moving it away first lets the last
        // check show that the mixing itself brings it back.
        form->Edit(1)->setFocus();
        // The fields start with texts of their own (field 1 says "Delar"), so the text is selected
        // for the typing to replace it.
        auto type = [&](int n, const char* text) {
            form->Edit(n)->selectAll();
            QTest::keyClicks(form->Edit(n), QString::fromLatin1(text));
        };
        // One part of blue 255 and one part of red 255. Colour 1 gets code 255 * 65536 = 16711680,
        // colour 2 gets 255. The mix has blue and red 255 / 2 = 127.5, shown as 128, and so the
        // code 128 * 65536 + 128 = 8388736, in hex 800080.
        type(1, "1");
        type(5, "255");
        type(2, "1");
        type(14, "255");
        QTest::mouseClick(form->Button(1), Qt::LeftButton);
        QCOMPARE(form->Edit(17)->text(), QStringLiteral("16711680"));
        QCOMPARE(form->Edit(18)->text(), QStringLiteral("255"));
        QCOMPARE(form->Edit(25)->text(), QStringLiteral("FF0000"));
        QCOMPARE(form->Edit(26)->text(), QStringLiteral("0000FF"));
        // Colour 3 was not filled in: its code is 0 and its colour field below is black.
        QCOMPARE(form->Edit(19)->text(), QStringLiteral("0"));
        QCOMPARE(form->Edit(30)->text(), QStringLiteral("8388736"));
        QCOMPARE(form->Edit(31)->text(), QStringLiteral("800080"));
        QCOMPARE(form->Edit(32)->text(), QStringLiteral("128"));
        QCOMPARE(form->Edit(33)->text(), QStringLiteral("0"));
        QCOMPARE(form->Edit(34)->text(), QStringLiteral("128"));
        QCOMPARE(form->Edit(29)->text(), QStringLiteral("Resultatfärg"));
        QCOMPARE(form->Edit(29)->palette().color(QPalette::Base), QColor(128, 0, 128));
        QCOMPARE(form->Edit(35)->palette().color(QPalette::Base), QColor(128, 0, 128));
        // QColor takes red first, so code 16711680 is QColor(0, 0, 255).
        QCOMPARE(form->Edit(21)->palette().color(QPalette::Base), QColor(0, 0, 255));
        QCOMPARE(form->Edit(23)->palette().color(QPalette::Base), QColor(0, 0, 0));
        // The test swatch shows the mix on the surface.
        const QRect swatch = form->Label(23).rect;
        QCOMPARE(form->Pixel(swatch.left() + 2, swatch.top() + 2), 8388736);
        QVERIFY(form->Edit(45)->hasFocus());
    }

    // A program-set text shows from its start, even where the field is
    // narrower than the text, as a reading's ratio or a mix's code may be.
    void ProgramSetTextsShowFromTheirStart()
    {
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
        form->View().SetFieldText(kMixCodeField, "12345678901234567890");
        // QLineEdit::setText leaves the cursor at the end, here 20, which would scroll a narrow
        // field to the text's tail. SetFieldText must therefore move it back to 0.
        QCOMPARE(form->Edit(kMixCodeField)->cursorPosition(), 0);
        QCOMPARE(form->Edit(kMixCodeField)->text(), QStringLiteral("12345678901234567890"));
    }

    void StartShowsThePictureNamedByTheArgument()
    {
        // The directory is deleted when this goes out of scope, so it has to live past the click
        // that shows the picture.
        QTemporaryDir dir;
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(QColor(10, 20, 30));
        const QString path = dir.filePath(QStringLiteral("arg.bmp"));
        QVERIFY(img.save(path, "BMP"));
        // Reset first: the assignment alone would build the new window while the old one still
        // existed.
        form.reset();
        form = std::make_unique<TForm1>(path);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QString::fromStdString(form->Reader().PictureFileName()), path);   // the argument is not replaced
        QVERIFY(!form->Image1().visible);                                           // and not shown before Start
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
        QVERIFY(form->Image1().visible);
        // ColourCode takes blue, green, red, the reverse of the QColor(10, 20, 30) that filled the
        // image.
        QCOMPARE(form->Pixel(5, 213), ColourCode(30, 20, 10));
        QVERIFY(form->Edit(45)->hasFocus());
    }

    // A file that does not exist is passed over silently: the hook fails the test on any box, and
    // Start still ends in the key field.
    void StartWithAMissingPictureShowsNothing()
    {
        form.reset();
        form = std::make_unique<TForm1>(QStringLiteral("/nowhere/saknas.bmp"));
        form->errorBoxHook = [](const QString&, const QString& text) { QFAIL(qPrintable(text)); };
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
        QVERIFY(!form->Image1().visible);
        QVERIFY(form->Edit(45)->hasFocus());
    }

    // A file that exists but is no bitmap is different: a box appears, and Start breaks off after
    // showing the fields but before moving the focus to the key field. The program counts as
    // started all the same.
    void StartWithAnUnusablePictureStopsAtTheLoad()
    {
        QTemporaryDir dir;
        QFile text(dir.filePath(QStringLiteral("text.bmp")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("plain text, not a bitmap at all");
        // Closing writes the buffered text to disk, so that the load finds it.
        text.close();
        form.reset();
        form = std::make_unique<TForm1>(text.fileName());
        QStringList shown;
        form->errorBoxHook = [&](const QString& title, const QString& message) { shown << title << message; };
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->Button(4), Qt::Key_Return);
        // The hook appends title, then message, so 0 is the title and 1 the message. value() gives
        // an empty string if no box came, which fails the comparison instead of reading out of
        // range.
        QCOMPARE(shown.value(1), QStringLiteral("Bitmap image is not valid."));
        // The title comes from the path of the running program, here the test itself.
        QCOMPARE(shown.value(0), QStringLiteral("mainform_wintest"));
        QVERIFY(!form->Start().Rules().NotStarted());
        QVERIFY(form->Edit(1)->isVisible());
        QVERIFY(!form->Image1().visible);
        // The window itself holds the focus, also once it is activated again,
        // so a key reaches no field.
        QCOMPARE(QApplication::focusWidget(), form.get());
        SwitchAwayAndBack();
        QCOMPARE(QApplication::focusWidget(), form.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(form->Edit(1)->text(), QStringLiteral("Delar"));
    }

    void SurfaceItemsAreListedForScreenReaders()
    {
        // The labels are painted on the surface and are not widgets, so the viewport's interface
        // has to list them as children.
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(form->Client()->viewport());
        QVERIFY(view);
        QStringList names;
        for (int i = 0; i < view->childCount(); ++i)
            if (QAccessibleInterface* c = view->child(i); c && c->role() == QAccessible::StaticText)
                names << c->text(QAccessible::Name);
        QVERIFY(names.contains(QStringLiteral("Välkommen till mitt färgprogram som du bl a kan använda för att:")));
        QVERIFY(names.contains(QStringLiteral("F")));
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
        names.clear();
        // The same interface is asked again: its children must follow what is visible now.
        // indexOfChild must also undo child(i).
        for (int i = 0; i < view->childCount(); ++i)
            if (QAccessibleInterface* c = view->child(i); c && c->role() == QAccessible::StaticText) {
                names << c->text(QAccessible::Name);
                QCOMPARE(view->indexOfChild(c), i);
            }
        QVERIFY(names.contains(QStringLiteral("Summa")));
        QVERIFY(!names.contains(QStringLiteral("F")));
    }

    void MenuHasEveryItem()
    {
        for (const char* name : {"Bild1", "Read", "mix", "Husm1", "tom", "blodbruk", "blodcol", "Villkormm1"})
            QVERIFY2(form->ActionOf(name) != nullptr, name);
        // This item has no caption, so only its object name can find it.
        QCOMPARE(form->ActionOf("tom")->text(), QString());
        QCOMPARE(form->ActionOf("Villkormm1")->text(), QStringLiteral("Villkor mm"));
        QCOMPARE(form->ActionOf("Villkormm1")->menu(), nullptr);
        QCOMPARE(form->MenuOf("blodso")->title(), QStringLiteral("Blodsocker"));
    }

    void DecimalSeparatorFollowsTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        // Changing the default locale does not itself tell the window; the event does. sendEvent
        // delivers it before returning, so the separator can be checked at once.
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(form->DecimalSeparator(), std::string(","));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(form->DecimalSeparator(), std::string("."));
        // The default locale belongs to the whole process and would otherwise carry over into
        // later tests.
        QLocale::setDefault(QLocale::c());
    }

    void TabOrderFollowsTheNumbers()
    {
        // Hidden fields cannot take the focus, so Start comes first.
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
        form->Edit(1)->setFocus();
        QTest::keyClick(form->Edit(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Edit(2));
        // After field 44 the order goes on to button 2, not to field 45.
        form->Edit(44)->setFocus();
        QTest::keyClick(form->Edit(44), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Button(2));
    }
};

// Supplies main and the QApplication. The .moc include after it is needed because a class with
// Q_OBJECT is defined in this .cpp.
QTEST_MAIN(MainFormTest)
#include "mainform_wintest.moc"
