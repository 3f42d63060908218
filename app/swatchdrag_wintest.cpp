// Dragging the swatches in the window: real mouse events into TForm1 on the
// offscreen platform, as Qt sends them for each button.
#include <cmath>

#include <QApplication>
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
#include "form/swatchdrag.h"
#include "reader/reader.h"

class SwatchDragTest : public QObject, protected WorkingWindow {
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { form.reset(); }

    void LeftDragKeepsThePressedPointAndSwatchIsRead()
    {
        form->Button(1)->click();   // a black mix colours the test swatch
        const QRect start = form->Label(23).rect;
        const QPoint press = start.topLeft() + QPoint(5, 3);
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, press);
        QVERIFY(form->Drag().Dragging());
        for (const QPoint& p : {QPoint(600, 200), QPoint(400, 300), QPoint(305, 308)})
            QTest::mouseMove(Viewport(), p);
        QCOMPARE(form->Label(23).rect.topLeft(), QPoint(300, 305));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(305, 308));
        QVERIFY(!form->Drag().Dragging());
        QVERIFY(form->Edit(45)->hasFocus());
        // The reader's cursor reads the swatch like the picture.
        form->Reader().Model().SetCursor({310, 310});
        Key('0');
        QCOMPARE(Text(43), QStringLiteral("0"));
        QCOMPARE(form->Pixel(312, 312), 0);
        // The place it left shows the window again.
        QCOMPARE(form->Pixel(start.left() + 2, start.top() + 2), form->Pixel(5, 180));
    }

    // The pointer's shape tells what can be dragged: a pointing hand over the
    // swatches, the arrow over the picture and the window.
    void APointingHandOverTheSwatchesOnly()
    {
        const QPoint swatch = form->Label(23).rect.topLeft() + QPoint(3, 3);
        for (const auto& [at, shape] :
             {std::pair{swatch, Qt::PointingHandCursor}, std::pair{QPoint(50, 300), Qt::ArrowCursor},
              std::pair{swatch, Qt::PointingHandCursor}, std::pair{QPoint(5, 200), Qt::ArrowCursor}}) {
            QTest::mouseMove(Viewport(), at);
            QCOMPARE(Viewport()->cursor().shape(), shape);
        }
    }

    // At a display scale of 1.5 the pointer moves in steps of two thirds of a
    // logical pixel, and Qt gives the widget each position rounded; the
    // swatch follows the pixel that holds the pointer and ends, after a long
    // drag of small steps, where the pointer ends, without creeping.
    void ADragBetweenWholePixelsEndsWhereThePointerEnds()
    {
        const QRect start = form->Label(23).rect;
        const QPointF corner = QPointF(Viewport()->mapTo(form.get(), QPoint(0, 0)));
        const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, at.toPoint(), at + corner, form->mapToGlobal(at + corner), button, held, {});
            QApplication::sendEvent(Viewport(), &e);
        };
        // Four and two screen pixels into the swatch at scale 1.5: 2 2/3 and
        // 1 1/3 logical pixels in, in the swatch's pixel (2, 1).
        const QPointF press(start.left() + 4 / 1.5, start.top() + 2 / 1.5);
        send(QEvent::MouseButtonPress, press, Qt::LeftButton);
        QVERIFY(form->Drag().Dragging());
        QPointF at = press;
        for (int step = 0; step < 90; ++step) {
            at += QPointF(1 / 1.5, 2 / 1.5);   // one screen pixel across, two down
            send(QEvent::MouseMove, at, Qt::LeftButton);
            // The pixel under the pointer is still the swatch's pressed one.
            const QPoint under(int(std::floor(at.x())), int(std::floor(at.y())));
            QCOMPARE(under - form->Label(23).rect.topLeft(), QPoint(2, 1));
        }
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        // 90 screen pixels across and 180 down are 60 and 120 logical pixels.
        const QPoint end(int(std::floor(at.x())), int(std::floor(at.y())));
        QCOMPARE(end - QPoint(int(std::floor(press.x())), int(std::floor(press.y()))), QPoint(60, 120));
        QCOMPARE(form->Label(23).rect.topLeft(), start.topLeft() + QPoint(60, 120));
        QCOMPARE(end - form->Label(23).rect.topLeft(), QPoint(2, 1));
    }

    void LosingThePointerEndsTheDragWithoutAClick()
    {
        const QRect start = form->Label(23).rect;
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, start.topLeft() + QPoint(4, 4));
        QTest::mouseMove(Viewport(), start.topLeft() + QPoint(24, 4));
        QVERIFY(form->Drag().Dragging());
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(form.get(), &deactivate);
        QVERIFY(!form->Drag().Dragging());
        // Later moves and the release no longer go to the swatch.
        QTest::mouseMove(Viewport(), start.topLeft() + QPoint(60, 4));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, start.topLeft() + QPoint(60, 4));
        QCOMPARE(form->Label(23).rect.topLeft(), start.topLeft() + QPoint(20, 0));
    }

    void RightDragFollowsOnlyWhileOverTheSwatch()
    {
        const QRect start = form->Label(23).rect;
        const QPoint press = start.topLeft() + QPoint(2, 2);
        QTest::mousePress(Viewport(), Qt::RightButton, {}, press);
        QVERIFY(form->Drag().Dragging());
        QTest::mouseMove(Viewport(), press + QPoint(3, 0));   // still over it: follows
        QCOMPARE(form->Label(23).rect.topLeft(), start.topLeft() + QPoint(3, 0));
        QTest::mouseMove(Viewport(), QPoint(5, 185));   // off it: nothing moves
        QTest::mouseRelease(Viewport(), Qt::RightButton, {}, QPoint(5, 185));
        QCOMPARE(form->Label(23).rect.topLeft(), start.topLeft() + QPoint(3, 0));
        QVERIFY(form->Drag().Dragging());   // released away from every swatch
        // The next swatch the pointer crosses jumps to put its pressed point under it.
        const QRect now = form->Label(23).rect;
        QTest::mouseMove(Viewport(), now.topLeft() + QPoint(10, 10));
        QCOMPARE(form->Label(23).rect.topLeft(), now.topLeft() + QPoint(8, 8));
        QVERIFY(form->Edit(45)->hasFocus());
    }

    void RightDragIgnoresMovesAndReleasesOverAField()
    {
        // Label23 lies at the end of Edit29; put it just below the field.
        const QRect field = form->Edit(29)->geometry();
        form->MoveItem(23, 100, field.bottom() + 1);
        const QRect start = form->Label(23).rect;
        // While the button is held Qt sends the moves and the release to the
        // pressed widget, the client area, as on a desktop. (QTest would
        // deliver them to the field itself, so they are sent as Qt sends them.)
        auto send = [this](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, p, Viewport()->mapToGlobal(p), button, held, Qt::NoModifier);
            QApplication::sendEvent(Viewport(), &e);
        };
        QPoint p = start.topLeft() + QPoint(5, 2);
        send(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
        QVERIFY(form->Drag().Dragging());
        // The pointer moves up a pixel at a time into the field: the swatch
        // follows while the pointer is over it, and stops at the field's edge.
        while (p.y() > field.center().y()) {
            p.ry() -= 1;
            send(QEvent::MouseMove, p, Qt::NoButton, Qt::RightButton);
        }
        QCOMPARE(form->Label(23).rect, start.translated(0, -2));
        send(QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
        QVERIFY(form->Drag().Dragging());   // the release went to the field, not to a swatch
    }

    void SecondPressOfADoubleClickStartsADragWithoutAClick()
    {
        // On X11 the second press reaches the widget only as a double-click event.
        form->Button(1)->click();
        const QRect start = form->Label(23).rect;
        const QPoint p = start.topLeft() + QPoint(4, 4);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, p);
        QVERIFY(!form->Drag().Dragging());
        QMouseEvent second(QEvent::MouseButtonDblClick, p, Viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &second);
        QVERIFY(form->Drag().Dragging());
        QTest::mouseMove(Viewport(), p + QPoint(50, 0));
        QCOMPARE(form->Label(23).rect.topLeft(), start.topLeft() + QPoint(50, 0));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, p + QPoint(50, 0));
        QVERIFY(!form->Drag().Dragging());
        // On the picture the second press reads nothing.
        LoadPicture(WritePicture("dbl.bmp", Qt::black));
        const QPoint q(40, 238);
        QTest::mouseMove(Viewport(), q);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, q);
        QCOMPARE(Text(40), QStringLiteral("0"));
        QMouseEvent again(QEvent::MouseButtonDblClick, q, Viewport()->mapToGlobal(q), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &again);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, q);
        QCOMPARE(Text(40), QStringLiteral("0"));   // the white dot was not read
        QCOMPARE(form->Pixel(40, 238), 16777215);
    }
};

QTEST_MAIN(SwatchDragTest)
#include "swatchdrag_wintest.moc"
