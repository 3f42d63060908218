// The colour reader and swatch dragging in the window: real key and mouse
// events into TForm1 on the offscreen platform.
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/mainform.h"
#include "app/workingwindow_fixture.h"
#include "colour/colourcode.h"
#include "form/formpresenter.h"
#include "picture/picturesource.h"
#include "reader/keystep.h"
#include "reader/reader.h"

// The tests press keys through Key, which acts on field 45, and check two results: the texts in
// fields 40 to 44 (blue, green, red, their sum, a ratio) and the dots left in the window. Points
// are viewport coordinates and the picture's top row lies at y 208, so picture pixel (10, 10) is
// read at (10, 218). A dot is part of what the next reading sees, so the number and order of keys
// in a test matter.
class ReaderTest : public QObject, protected WorkingWindow {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each data row,
    // so dots, cursor and field texts from one test don't reach the next.
    void init() { Open(); }
    void cleanup() { form.reset(); }

    // The expected channels come from the palette, so the test doesn't depend on one particular
    // button colour; it does need a light one, since the dot is black only for a sum above the
    // threshold. The first reading is at (1, 205), and three steps of one pixel down end at y 208.
    void FirstFiveReadsTheBackgroundAndLeavesADot()
    {
        const QColor face = QApplication::palette().color(QPalette::Button);
        Key('5');
        QCOMPARE(Text(40), QString::number(face.blue()));
        QCOMPARE(Text(41), QString::number(face.green()));
        QCOMPARE(Text(42), QString::number(face.red()));
        QCOMPARE(Text(43), QString::number(face.blue() + face.green() + face.red()));
        QCOMPARE(Text(44), QStringLiteral("100"));
        QCOMPARE(form->Pixel(1, 205), 0);   // a light background gets a black dot
        QCOMPARE(Text(45), QStringLiteral("5"));
        Key('2');
        Key('2');
        Key('2');
        QCOMPARE(form->Reader().Model().Cursor().x, 1);
        QCOMPARE(form->Reader().Model().Cursor().y, 208);
    }

    // Since '5' moves nothing, each press reads what the press before it drew. The light
    // background gives a black dot, the black dot sums to 0 and gives a white one, and the white
    // dot sums to 765 and gives black again.
    void AKeyThatDoesNotMoveReadsItsOwnDot()
    {
        form->Reader().Model().SetCursor({50, 180});
        Key('5');   // background: black dot
        Key('5');   // reads the black dot
        QCOMPARE(Text(43), QStringLiteral("0"));
        QCOMPARE(form->Pixel(50, 180), 16777215);
        Key('5');   // reads the white dot
        QCOMPARE(Text(40), QStringLiteral("255"));
        QCOMPARE(Text(43), QStringLiteral("765"));
        QCOMPARE(form->Pixel(50, 180), 0);
    }

    // The rest takes up what the integer division drops, so the sum is exact: a threshold of 400
    // would give 133 + 133 + 134 = 400, and 401 for the second pixel.
    void SumAtTheThresholdIsWhiteOneAboveBlack()
    {
        // Red and green a third of the threshold each, blue the rest (and one more).
        const int third = kMarkerThreshold / 3, rest = kMarkerThreshold - 2 * third;
        LoadPicture(WritePicture("sums.bmp", Qt::darkGray,
                                 {{{10, 10}, QColor(third, third, rest)}, {{20, 10}, QColor(third, third, rest + 1)}}));
        // Without this check a failed load would only show later, as readings of whatever lies
        // behind the picture.
        QVERIFY(errors.isEmpty());
        form->Reader().Model().SetCursor({10, 218});
        Key('0');
        QCOMPARE(Text(43), QString::number(kMarkerThreshold));
        QCOMPARE(form->Pixel(10, 218), 16777215);
        form->Reader().Model().SetCursor({20, 218});
        Key('0');
        QCOMPARE(Text(43), QString::number(kMarkerThreshold + 1));
        QCOMPARE(form->Pixel(20, 218), 0);
    }

    // The key has to read at the old point and draw at the new one. Cursor y 420 is picture row
    // 420 - 208 = 212, where the coloured pixel lies. The target (1, 205) is above the picture, on
    // the light background; had the key read there, the dot would be black.
    void JumpComesAfterTheReading()
    {
        LoadPicture(WritePicture("jump.bmp", Qt::black, {{{350, 212}, QColor(10, 20, 30)}}));
        form->Reader().Model().SetCursor({350, 420});
        Key('q');
        QCOMPARE(Text(40), QStringLiteral("30"));
        QCOMPARE(Text(41), QStringLiteral("20"));
        QCOMPARE(Text(42), QStringLiteral("10"));
        QCOMPARE(form->Reader().Model().Cursor().x, 1);
        QCOMPARE(form->Reader().Model().Cursor().y, 205);
        QCOMPARE(form->Pixel(1, 205), 16777215);   // white: chosen from the reading, sum 60
    }

    // U keeps the last reading, which is still 0 in a new window. The three channels and the sum
    // show 0, no ratio is written, so field 44 stays empty, and a white dot is drawn all the same
    // because a sum of 0 is below the threshold.
    void UAsFirstKeyReadsNothing()
    {
        Key('U');
        QCOMPARE(Text(40), QStringLiteral("0"));
        QCOMPARE(Text(43), QStringLiteral("0"));
        QCOMPARE(Text(44), QString());
        QCOMPARE(form->Pixel(1, 205), 16777215);
        QVERIFY(!form->Edit(52)->isVisible());
    }

    // A point covered by a child field has no readable colour and gives -1, which splits into blue
    // 0, green 0 and red -1. No ratio comes with that, so field 44 keeps its old text. The first
    // key is there to put 100 into it; otherwise a kept text could not be told from one never
    // written.
    void UnderAnEditFieldReadsMinusOneAndKeepsTheRatio()
    {
        Key('5');
        QCOMPARE(Text(44), QStringLiteral("100"));
        form->Reader().Model().SetCursor({130, 180});   // under Edit40
        Key('0');
        QCOMPARE(form->Reader().Model().LastPixel(), -1);
        QCOMPARE(Text(40), QStringLiteral("0"));
        QCOMPARE(Text(41), QStringLiteral("0"));
        QCOMPARE(Text(42), QStringLiteral("-1"));
        QCOMPARE(Text(43), QStringLiteral("-1"));
        QCOMPARE(Text(44), QStringLiteral("100"));
        // Points outside the viewport give -1 too. Its rows run from 0 to height - 1, so y equal
        // to the height is the first one outside.
        QCOMPARE(form->Pixel(-1, 10), -1);
        QCOMPARE(form->Pixel(10, Viewport()->height()), -1);
    }

    // Grey 200 sums to 600, so both dots are black and stand out from the picture. The second key
    // moves before it reads, so it reads clean picture at x 31 and not the first dot. Loading the
    // same file again must bring back the picture's own colour at both points.
    void ReloadingThePictureWipesTheTrail()
    {
        const QString path = WritePicture("trail.bmp", QColor(200, 200, 200));
        LoadPicture(path);
        form->Reader().Model().SetCursor({30, 250});
        Key('5');
        QCOMPARE(form->Pixel(30, 250), 0);
        Key('6');
        QCOMPARE(form->Pixel(31, 250), 0);
        LoadPicture(path);
        QCOMPARE(form->Pixel(30, 250), RgbToCode(QColor(200, 200, 200).rgb()));
        QCOMPARE(form->Pixel(31, 250), RgbToCode(QColor(200, 200, 200).rgb()));
        QVERIFY(form->Edit(45)->hasFocus());
    }

    // The name is stored before the file is loaded and the focus is moved after it, so a failed
    // load leaves the new name, the old picture and the old focus. The focus is put on field 1
    // first, so that a jump to the key field would be noticed.
    void FailedLoadKeepsThePictureAndTheFocus()
    {
        LoadPicture(WritePicture("good.bmp", QColor(1, 2, 3)));
        QFile bad(dir.filePath(QStringLiteral("bad.bmp")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("this is no bitmap at all, just some text");
        bad.close();
        form->Edit(1)->setFocus();
        LoadPicture(bad.fileName());
        QCOMPARE(errors, QStringList{QStringLiteral("Bitmap image is not valid.")});
        QCOMPARE(QString::fromStdString(form->Reader().PictureFileName()), bad.fileName());
        QCOMPARE(form->Pixel(5, 215), RgbToCode(QColor(1, 2, 3).rgb()));
        QVERIFY(form->Edit(1)->hasFocus());
    }

    // Image1 holds only what its area shows of a picture, pixel for
    // pixel from the top left; a file that declares far more than it holds shows
    // black there and costs no more than the area.
    void Image1HoldsOnlyTheShownCut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("held");

        QImage big(1200, 900, QImage::Format_RGB32);
        // Red and green repeat after 256 pixels, so blue counts the blocks; a cut shifted by 256
        // to one side then shows a different colour. Pixel (999, 328) is red 231, green 72 and
        // blue (3 + 1) * 20 = 80. The highest blue is (4 + 3) * 20 = 140, which still fits a
        // channel.
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                big.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256 + y / 256) * 20));
        QByteArray bigBytes;
        QBuffer out(&bigBytes);
        out.open(QIODevice::WriteOnly);
        big.save(&out, "BMP");
        // 54 bytes: a 24-bit bitmap declaring 16384 x 16384 pixels and holding none.
        const QByteArray huge = QByteArray::fromHex("424d36000000000000003600000028000000"
                                                    "004000000040000001001800000000000000"
                                                    "000000000000000000000000000000000000");
        // Both rows expect the size of the area, not that of the picture, as both pictures are
        // larger than the area.
        QTest::newRow("1200 x 900") << bigBytes << kPictureAreaSize;
        QTest::newRow("declares 16384 x 16384") << huge << kPictureAreaSize;
    }

    void Image1HoldsOnlyTheShownCut()
    {
        QFETCH(QByteArray, bytes);
        QFile file(dir.filePath(QStringLiteral("cut.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        LoadPicture(file.fileName());
        QVERIFY(errors.isEmpty());
        const QImage& held = form->Image1().picture;
        QTEST(held.size(), "held");
        QImage whole;
        // The large file is decoded by Qt as an independent reference. The 54-byte file has no
        // pixels to decode, so whole stays null and black is expected everywhere.
        if (bytes.size() > 54)
            whole = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        // Four corners and one point inside. The far corner needs a held picture of at least 1000
        // x 329, so a change of the area's size has to be followed here.
        for (const QPoint p : {QPoint(0, 0), QPoint(999, 0), QPoint(0, 328), QPoint(999, 328), QPoint(613, 207)}) {
            const QRgb want = whole.isNull() ? qRgb(0, 0, 0) : whole.pixel(p);
            QCOMPARE(held.pixel(p), want);
        }
        // And the window shows it there.
        const QRgb corner = whole.isNull() ? qRgb(0, 0, 0) : whole.pixel(3, 5);
        QCOMPARE(form->Pixel(3, 208 + 5), RgbToCode(corner));
    }

    // An empty optional from the hook stands for a cancelled dialog. Image1 is made visible before
    // the dialog is asked, so it shows even then, while the name and the focus are only touched
    // after a choice.
    void CancelKeepsNameAndPictureButShowsTheArea()
    {
        form->View().pictureDialogHook = [](const QString&) { return std::optional<QString>(); };
        form->Edit(2)->setFocus();
        form->ActionOf("Bild1")->trigger();
        QVERIFY(form->Image1().visible);
        QCOMPARE(QString::fromStdString(form->Reader().PictureFileName()), QStringLiteral("bild.bmp"));
        QVERIFY(form->Edit(2)->hasFocus());
    }

    void ClickOnThePictureReadsThereAndFocusesTheKeyField()
    {
        LoadPicture(WritePicture("click.bmp", Qt::black, {{{40, 30}, QColor(90, 60, 30)}}));
        form->Edit(3)->setFocus();
        const QPoint p(40, 238);
        // The click handler reads at the last position a move reported, so the pointer has to be
        // moved there first.
        QTest::mouseMove(Viewport(), p);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(form->Reader().Model().Cursor().x, 40);
        QCOMPARE(form->Reader().Model().Cursor().y, 238);
        QCOMPARE(Text(40), QStringLiteral("30"));
        QCOMPARE(Text(42), QStringLiteral("90"));
        QCOMPARE(Text(44), QStringLiteral("33"));
        QCOMPARE(form->Pixel(40, 238), 16777215);
        QVERIFY(form->Edit(45)->hasFocus());
        // A double click reads once: its first click reads, the second does not.
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, p);
        // Had the second click read as well, it would have read the black dot: field 40 would show
        // 0 and the dot would be white.
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(Text(40), QStringLiteral("255"));   // read the white dot once, drew black
        QCOMPARE(form->Pixel(40, 238), 0);
    }

    // At a display scale above 1 the pointer lies between whole pixels. Qt
    // gives the widget its position rounded to the nearest whole pixel and the
    // window's with the fractions: a click on the lower right of a logical
    // pixel reads that pixel, not its neighbour right and below.
    void AClickBetweenWholePixelsReadsThePixelThatHoldsIt()
    {
        LoadPicture(
            WritePicture("between.bmp", Qt::black, {{{40, 30}, QColor(90, 60, 30)}, {{41, 31}, QColor(10, 20, 30)}}));
        // The widget position rounds to (41, 239), the neighbour, while the window position keeps
        // the .75 and still lies within pixel (40, 238). The events are built by hand because
        // QTest's mouse functions take whole pixels only.
        const QPointF p(40.75, 238.75), inWindow = p + QPointF(Viewport()->mapTo(form.get(), QPoint(0, 0)));
        for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            // Qt reports the buttons held after the event: the left one on the press, none on the
            // release.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, p.toPoint(), inWindow, form->mapToGlobal(inWindow), button, held, {});
            QApplication::sendEvent(Viewport(), &e);
        }
        QCOMPARE(form->Reader().Model().Cursor().x, 40);
        QCOMPARE(form->Reader().Model().Cursor().y, 238);
        QCOMPARE(Text(40), QStringLiteral("30"));
        QCOMPARE(Text(41), QStringLiteral("60"));
        QCOMPARE(Text(42), QStringLiteral("90"));
        QCOMPARE(form->Pixel(40, 238), 16777215);
        // The neighbour keeps its own colour, with no dot on it. A code holds blue in the high
        // byte and red in the low one, so red 10, green 20, blue 30 is 0x1e140a.
        QCOMPARE(form->Pixel(41, 239), 0x1e140a);
    }

    // Before the first reading the fields hold words, and these are copied like numbers, with no
    // parsing. Button 2 fills fields 8, 12 and 16, and button 3 fills 7, 11 and 15, so "Blå" in
    // field 8 has to survive the second transfer.
    void TransfersCopyTheTextsAsTheyStand()
    {
        form->Button(2)->click();
        QCOMPARE(Text(8), QStringLiteral("Blå"));
        QCOMPARE(Text(12), QStringLiteral("Grön"));
        QCOMPARE(Text(16), QStringLiteral("Röd"));
        Key('5');
        form->Edit(40)->setText(QStringLiteral("x7"));
        form->Button(3)->click();
        QCOMPARE(Text(7), QStringLiteral("x7"));
        QCOMPARE(Text(11), Text(41));
        QCOMPARE(Text(8), QStringLiteral("Blå"));
        QCOMPARE(Text(3), QStringLiteral("Delar"));
        QVERIFY(form->Edit(45)->hasFocus());
    }

    // After the two keys the shown sum is 0 and a white dot lies under the cursor, so one unwanted
    // step would show at once as a sum of 765 and a black dot.
    void TabAndAltKeysAreNoReaderSteps()
    {
        form->Reader().Model().SetCursor({50, 180});
        Key('5');
        Key('5');   // reads the black dot, draws white
        QCOMPARE(Text(43), QStringLiteral("0"));
        QTest::keyClick(form->Edit(45), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(Text(43), QStringLiteral("0"));
        QCOMPARE(form->Reader().Model().Cursor().x, 50);   // "x" would jump to (300, 400)
        QCOMPARE(Text(45), QStringLiteral("55"));
        QTest::keyClick(form->Edit(45), Qt::Key_Tab);
        QCOMPARE(Text(43), QStringLiteral("0"));
        QCOMPARE(form->Pixel(50, 180), 16777215);
        QVERIFY(!form->Edit(45)->hasFocus());
        form->Edit(45)->setFocus();
        QTest::keyClick(form->Edit(45), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Text(43), QStringLiteral("0"));
        QVERIFY(!form->Edit(45)->hasFocus());
        // Keys that give a character still step: Backspace and Escape read the white dot.
        form->Edit(45)->setFocus();
        // Backspace both steps and edits: the white dot is read, and one of the two characters in
        // the field goes.
        QTest::keyClick(form->Edit(45), Qt::Key_Backspace);
        QCOMPARE(Text(43), QStringLiteral("765"));
        QCOMPARE(Text(45), QStringLiteral("5"));
    }

    // The character takes two UTF-16 units. Handled unit by unit it would step twice: the second
    // step would read the white dot, show 765 and leave a black dot.
    void ACharacterOutsideTheBmpIsOneStep()
    {
        form->Reader().Model().SetCursor({50, 180});
        Key('5');   // background: black dot
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::sendKeyEvent(QTest::Click, form->Edit(45), Qt::Key_unknown, emoji, Qt::NoModifier);
        QCOMPARE(Text(43), QStringLiteral("0"));    // one reading, of the black dot,
        QCOMPARE(form->Pixel(50, 180), 16777215);   // and one white dot over it
        QCOMPARE(Text(45), QStringLiteral("5") + emoji);
    }

    void RestoringFromMinimisedWipesTheDotsButOtherStateChangesDoNot()
    {
        form->Reader().Model().SetCursor({300, 250});
        Key('5');
        // The pixel just below the dot serves as the background colour, since no key has drawn
        // there.
        const std::int32_t background = form->Pixel(300, 251);
        QVERIFY(form->Pixel(300, 250) != background);
        // Leaving full screen and coming back is no restore: the dot stays.
        form->setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);
        form->setWindowState(Qt::WindowMaximized);
        QVERIFY(form->Pixel(300, 250) != background);
        form->setWindowState(Qt::WindowMinimized);
        form->setWindowState(Qt::WindowMaximized);
        QCOMPARE(form->Pixel(300, 250), background);
    }

    void ADialogClosingOverTheTrailWipesIt()
    {
        form->Reader().Model().SetCursor({300, 250});
        Key('5');
        const std::int32_t dot = form->Pixel(300, 250);
        const std::int32_t before = form->Pixel(300, 251);
        QVERIFY(dot != before);
        QDialog dialog(form.get());
        const QPoint corner = Viewport()->mapToGlobal(QPoint(250, 200));
        // The dialog spans x 250 to 369 and y 200 to 299 of the viewport, so it covers the dot at
        // (300, 250).
        dialog.setGeometry(QRect(corner, QSize(120, 100)));
        dialog.show();
        // The dialog must really have been on the screen before it is hidden, or nothing would
        // have covered the dot.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.hide();
        QCOMPARE(form->Pixel(300, 250), before);
        // A menu closing over a dot leaves it.
        Key('5');
        const std::int32_t kept = form->Pixel(300, 250);
        QMenu menu;
        menu.addAction(QStringLiteral("x"));
        menu.popup(Viewport()->mapToGlobal(QPoint(290, 240)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.hide();
        QCOMPARE(form->Pixel(300, 250), kept);
    }
};

// The macro supplies main with a QApplication. The class with Q_OBJECT is declared in a .cpp file,
// so its moc output has to be included after it.
QTEST_MAIN(ReaderTest)
#include "reader_wintest.moc"
