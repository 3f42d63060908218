// The help boxes: opening, closing by a click on the text, stacking, focus.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "app/clientarea.h"
#include "app/mainform.h"
#include "form/formpresenter.h"
#include "form/startscreen.h"

class HelpBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QWidget* Viewport() const { return form->Client()->viewport(); }
    QWidget* Text(int box) const { return form->Memo(box)->viewport(); }
    QWidget* TopAt(QPoint client) const
    {
        QWidget* w = Viewport()->childAt(client);
        while (w && w->parentWidget() != Viewport())
            w = w->parentWidget();
        return w;
    }
    void Open(const char* item) { form->ActionOf(item)->trigger(); }
    void ClickBox(int box) { QTest::mouseClick(Text(box), Qt::LeftButton, {}, QPoint(20, 20)); }
    void Start() { QTest::mouseClick(form->Button(4), Qt::LeftButton); }

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->errorBoxHook = [](const QString&, const QString& text) { QFAIL(qPrintable(text)); };
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void EachItemOpensItsBoxAndAClickClosesIt()
    {
        Start();
        const struct {
            const char* item;
            int box;
            QSize size;
        } boxes[] = {{"Read", 1, {545, 513}},
                     {"mix", 2, {545, 529}},
                     {"blodbruk", 3, {545, 529}},
                     {"Husm1", 4, {529, 529}},
                     {"Villkormm1", 5, {545, 521}}};
        for (const auto& b : boxes) {
            form->Edit(3)->setFocus();
            Open(b.item);
            QPlainTextEdit* memo = form->Memo(b.box);
            QVERIFY(memo->isVisible());
            QCOMPARE(memo->geometry(), QRect(QPoint(0, 0), b.size));
            QVERIFY(memo->toPlainText().startsWith(QStringLiteral(" ")));
            QVERIFY(form->Edit(3)->hasFocus());   // opening moves no focus
            ClickBox(b.box);
            QVERIFY(!memo->isVisible());
            QVERIFY(form->Edit(45)->hasFocus());
        }
        QCOMPARE(form->Memo(4)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(form->Memo(1)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void BeforeStartClosingFocusesNoField()
    {
        Open("Read");
        ClickBox(1);
        QVERIFY(!form->Memo(1)->isVisible());
        QVERIFY(!form->Edit(45)->isVisible());
        QVERIFY(form->Start().Rules().NotStarted());
        // After Start a box opened before it still gives Edit45 the focus.
        Open("mix");
        Start();
        ClickBox(2);
        QVERIFY(form->Edit(45)->hasFocus());
    }

    void GesturesThatDoNotClose()
    {
        Start();
        Open("Read");
        QPlainTextEdit* memo = form->Memo(1);
        QTest::mouseClick(Text(1), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(memo->isVisible());
        QTest::mousePress(Text(1), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(Text(1), Qt::LeftButton, {}, QPoint(20, Text(1)->height() + 40));
        QVERIFY(memo->isVisible());
        QTest::mouseClick(memo->verticalScrollBar(), Qt::LeftButton, {}, QPoint(5, 100));
        QVERIFY(memo->isVisible());
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("hej"));
        QVERIFY(memo->isVisible());
        // What was typed stays through closing and opening again.
        ClickBox(1);
        Open("Read");
        QVERIFY(memo->toPlainText().contains(QStringLiteral("hej")));
    }

    void TabMovesTheFocusInAndOutOfABox()
    {
        Start();
        Open("Read");
        QPlainTextEdit* memo = form->Memo(1);
        const QString text = memo->toPlainText();
        form->Edit(45)->setFocus();
        QTest::keyClick(form->Edit(45), Qt::Key_Tab);   // tab order 47, then the box at 48
        QCOMPARE(QApplication::focusWidget(), memo);
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY(!memo->hasFocus());
        QCOMPARE(memo->toPlainText(), text);
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->Edit(45));
        QCOMPARE(memo->toPlainText(), text);
    }

    void StackingOfBoxesAndFields()
    {
        Start();
        // The sample and estimate fields, shown here by hand.
        for (int n = 46; n <= 55; ++n)
            form->Edit(n)->show();
        const QPoint sample(125, 205), estimate(125, 230), mixer(70, 12);
        Open("Read");
        QCOMPARE(TopAt(mixer), form->Memo(1));
        QCOMPARE(TopAt(sample), form->Edit(46));
        QCOMPARE(TopAt(estimate), form->Edit(52));
        Open("blodbruk");
        QCOMPARE(TopAt(sample), form->Memo(3));
        QCOMPARE(TopAt(estimate), form->Edit(52));
        Open("Villkormm1");
        QCOMPARE(TopAt(estimate), form->Memo(5));
        // Box 1 opened under box 5 stays behind it until box 5 goes.
        ClickBox(5);
        ClickBox(3);
        QCOMPARE(TopAt(mixer), form->Memo(1));
        Open("Villkormm1");
        QCOMPARE(TopAt(mixer), form->Memo(5));
        ClickBox(5);
        QCOMPARE(TopAt(mixer), form->Memo(1));
    }

    void ABoxCoversTheSurfaceAndHidingItWipesDots()
    {
        Start();
        const std::int32_t shown = form->Pixel(300, 350);   // what the window itself shows there
        QVERIFY(shown != 255 && shown != -1);
        form->SetPixel(300, 350, 255);
        QCOMPARE(form->Pixel(300, 350), 255);
        Open("Read");
        QCOMPARE(form->Pixel(300, 350), -1);
        ClickBox(1);
        QCOMPARE(form->Pixel(300, 350), shown);
    }

    // On X11 the second press of a double click reaches a widget only as a
    // double-click event. When the first click closed a box, that press is a
    // single press on the field beneath: the caret goes there, no word is
    // selected, and what is typed goes in at the caret.
    void SecondPressOfADoubleClickOnABoxIsASinglePressBeneath()
    {
        Start();
        const QPoint at(140, 20);   // the "Blå" field of mixer colour 1, under box 2
        auto* field = qobject_cast<QLineEdit*>(TopAt(at));
        QVERIFY(field);
        const QPoint p = field->mapFrom(Viewport(), at);
        const auto secondPress = [&] {
            QMouseEvent second(QEvent::MouseButtonDblClick, p, field->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(field, &second);
            QTest::mouseRelease(field, Qt::LeftButton, {}, p);
        };
        for (const bool overBox : {true, false}) {
            field->setText(QStringLiteral("1234"));
            field->setFocus();
            field->setCursorPosition(0);
            if (overBox) {
                Open("mix");
                QCOMPARE(TopAt(at), form->Memo(2));
                QTest::mouseClick(Text(2), Qt::LeftButton, {}, Text(2)->mapFrom(Viewport(), at));
                QVERIFY(!form->Memo(2)->isVisible());
            } else {
                QTest::mouseClick(field, Qt::LeftButton, {}, p);   // the double click's first click
            }
            secondPress();
            // The contrast: a double click on the field itself selects its word.
            QCOMPARE(field->selectedText(), overBox ? QString() : QStringLiteral("1234"));
            const int caret = field->cursorPosition();
            QVERIFY(!overBox || caret > 0);   // the press moved the caret
            QTest::keyClicks(field, QStringLiteral("x"));
            QCOMPARE(field->text(), overBox ? QStringLiteral("1234").insert(caret, u'x') : QStringLiteral("x"));
        }
    }
};

QTEST_MAIN(HelpBoxTest)
#include "helpboxes_wintest.moc"
