// The window scrolled: reading with the keys and the mouse, dragging a swatch,
// and the strips that scrolling brings into view rendered anew while the rest
// of the content, dots included, moves along.
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "app/clientarea.h"
#include "app/mainform.h"
#include "app/workingwindow_fixture.h"
#include "colour/colourcode.h"
#include "form/formlook.h"
#include "form/formpresenter.h"
#include "form/swatchdrag.h"
#include "picture/picturesource.h"
#include "reader/reader.h"

namespace {

const QColor kFill(10, 20, 30), kMark(250, 0, 0);
constexpr QPoint kMarkInPicture(300, 100);

}   // namespace

class ScrollTest : public QObject, protected WorkingWindow {
    Q_OBJECT

private slots:
    void init()
    {
        Open();
        // A window smaller than its content scrolls both ways.
        form->showNormal();
        form->setGeometry(QRect(form->geometry().topLeft(), QSize(500, 400)));
        QTRY_COMPARE(form->size(), QSize(500, 400));
        LoadPicture(WritePicture("scroll.bmp", kFill, {{kMarkInPicture, kMark}}, kPictureAreaSize));
        QVERIFY(errors.isEmpty());
        QTRY_VERIFY(form->Client()->verticalScrollBar()->maximum() >= 150);
        QVERIFY(form->Client()->horizontalScrollBar()->maximum() >= 500);
    }
    void cleanup() { form.reset(); }

    void KeysAndClicksReadWhatTheScrolledWindowShows()
    {
        const QPoint scroll(200, 150);
        QVERIFY(ScrollTo(scroll));
        const QPoint mark = QPoint(kImage1Box.left, kImage1Box.top) + kMarkInPicture - scroll;   // client (100, 158)
        form->Reader().Model().SetCursor({mark.x(), mark.y()});
        Key('5');
        QCOMPARE(form->Reader().Model().LastPixel(), Code(kMark));
        // A click reads where the pointer is.
        QTest::mouseMove(Viewport(), mark + QPoint(1, 0));
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, mark + QPoint(1, 0));
        QCOMPARE(form->Reader().Model().LastPixel(), Code(kFill));
        QTest::mouseMove(Viewport(), mark + QPoint(0, 1));
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, mark + QPoint(0, 1));
        QCOMPARE(form->Reader().Model().LastPixel(), Code(kFill));
        // The key's dot at the mark is still there: its white is read, not the mark.
        QTest::mouseMove(Viewport(), mark);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, mark);
        QCOMPARE(form->Reader().Model().LastPixel(), kWhiteCode);
        QCOMPARE(form->Reader().Model().Cursor().x, mark.x());
        QCOMPARE(form->Reader().Model().Cursor().y, mark.y());
        QVERIFY(form->Edit(kKeyField)->hasFocus());
    }

    void ASwatchDraggedWhileScrolledMovesInTheContent()
    {
        form->Button(1)->click();   // a black mix colours the test swatch
        const QPoint scroll(500, 100);
        QVERIFY(ScrollTo(scroll));
        const QRect start = form->Label(kTestSwatch).rect;
        const QPoint press = start.topLeft() - scroll + QPoint(5, 3);
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, press);
        QVERIFY(form->Drag().Dragging());
        QTest::mouseMove(Viewport(), press + QPoint(20, 20));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, press + QPoint(20, 20));
        QCOMPARE(form->Label(kTestSwatch).rect, start.translated(20, 20));
        // Where it left shows the window as just above it; where it is now, the swatch.
        const QPoint left = start.topLeft() - scroll + QPoint(2, 2);
        QVERIFY(form->Pixel(left.x(), left.y()) != 0);
        QCOMPARE(form->Pixel(left.x(), left.y()), form->Pixel(left.x(), start.top() - scroll.y() - 6));
        QCOMPARE(form->Pixel(press.x() + 20, press.y() + 20), 0);
    }

    // Dots move with the content; a dot scrolled out of view is gone, and the
    // strip that comes into view shows the content there.
    void ScrollingRendersTheStripsComingIntoView()
    {
        const QPoint scroll(200, 150);
        QVERIFY(ScrollTo(scroll));
        const int w = Viewport()->width(), row = 100;
        const std::int32_t dot = ColourCode(1, 2, 3);
        form->SetPixel(3, row, dot);
        for (int x = w - 8; x < w; ++x)
            form->SetPixel(x, row, dot);
        QVERIFY(ScrollTo(scroll + QPoint(8, 0)));
        QCOMPARE(form->Pixel(w - 9, row), dot);
        for (int x = w - 8; x < w; ++x)
            QCOMPARE(form->Pixel(x, row), Code(kFill));
        QVERIFY(ScrollTo(scroll));
        QCOMPARE(form->Pixel(w - 1, row), dot);
        QCOMPARE(form->Pixel(3, row), Code(kFill));
        // Down and up: the same along the bottom and the top.
        const int h = Viewport()->height(), column = 50;
        form->SetPixel(column, h - 1, dot);
        form->SetPixel(column, 60, dot);
        QVERIFY(ScrollTo(scroll - QPoint(0, 4)));
        QCOMPARE(form->Pixel(column, 64), dot);
        QCOMPARE(form->Pixel(column, h - 1), form->Pixel(column + 1, h - 1));
        QVERIFY(form->Pixel(column, h - 1) != dot);
        QVERIFY(ScrollTo(scroll));
        QCOMPARE(form->Pixel(column, 60), dot);
        QVERIFY(form->Pixel(column, h - 1) != dot);
    }

private:
    static std::int32_t Code(QColor c) { return RgbToCode(c.rgb()); }

    // Scrolls to `offset`; false when the window cannot scroll that far.
    [[nodiscard]] bool ScrollTo(QPoint offset)
    {
        form->Client()->horizontalScrollBar()->setValue(offset.x());
        form->Client()->verticalScrollBar()->setValue(offset.y());
        return form->Client()->ScrollOffset() == offset;
    }
};

QTEST_MAIN(ScrollTest)
#include "scroll_wintest.moc"
