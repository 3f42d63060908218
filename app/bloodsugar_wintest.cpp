// "Färgprover", the sample swatches and the estimate keys in the window.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/clientarea.h"
#include "app/mainform.h"
#include "app/tabledialog.h"
#include "bloodsugar/ffetchc.h"
#include "bloodsugar/iipol.h"
#include "colour/colourcode.h"
#include "form/formpresenter.h"
#include "reader/reader.h"

namespace {

// The first series of the estimate examples, then a second one.
const char* const kTable =
    "010 240 250 230\r\n020 220 235 220\r\n030 200 220 210\r\n040 180 205 200\r\n050 160 190 190\r\n"
    "060 140 175 180\r\n070 120 160 170\r\n080 100 145 160\r\n090 080 130 150\r\n100 060 115 140\r\n"
    "065 186 174 190\r\n125 100 100 000\r\n105 090 090 090\r\n140 080 080 080\r\n150 070 070 070\r\n"
    "160 060 060 060\r\n170 050 050 050\r\n180 040 040 040\r\n190 030 030 030\r\n200 020 020 020\r\n";

}   // namespace

// Drives a real TForm1 with mouse and keyboard events and checks labels, fields and pixels. Before
// each test init builds a new form in a temporary directory and presses Start; ShowSamples then
// loads a table through the menu action, with a hook answering in place of the file dialog. Error
// texts and preset names are collected in lists, so a test can check what was reported and
// offered.
class BloodSugarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QTemporaryDir dir;
    QString oldCwd;
    QStringList errors;
    QStringList presets;

    QString Text(int n) const { return form->Edit(n)->text(); }
    QWidget* Viewport() const { return form->Client()->viewport(); }

    QString WriteTable(const char* name, const char* text)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        // QVERIFY cannot be used here, since on failure it returns without a value; qFatal ends
        // the run instead.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the table");
        f.write(text);
        return f.fileName();
    }

    void ShowSamples(const QString& chosen)
    {
        // The hook stays in the form after this call returns, so it holds its own copy of chosen.
        // An empty chosen plays Cancel by handing the preset name back.
        form->View().tableDialogHook = [this, chosen](const QString& preset) {
            presets << preset;
            return chosen.isEmpty() ? preset : chosen;
        };
        form->ActionOf("blodcol")->trigger();
    }

private slots:
    // Swedish gives the decimal comma that expected texts such as "6,5" rely on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    void init()
    {
        oldCwd = QDir::currentPath();
        // The preset burk.tab is a relative name, so the current directory decides which file
        // Cancel reads.
        QDir::setCurrent(dir.path());
        // The directory is shared by the tests, and a burk.tab left by one of them would hide the
        // missing-file case.
        QFile::remove(dir.filePath(QStringLiteral("burk.tab")));
        errors.clear();
        presets.clear();
        form = std::make_unique<TForm1>();
        // Collects the text instead of opening a modal box, which would wait for a click.
        form->errorBoxHook = [this](const QString&, const QString& text) { errors << text; };
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Button 4 is Start; before it is pressed blodcolClick only gives the reminder and loads
        // nothing.
        QTest::mouseClick(form->Button(4), Qt::LeftButton);
    }
    void cleanup()
    {
        form.reset();
        QDir::setCurrent(oldCwd);
    }

    void CaptionsAndColoursAfterALoad()
    {
        ShowSamples(WriteTable("t.tab", kTable));
        QVERIFY(errors.isEmpty());
        QVERIFY(form->Samples().Model().Shown());
        QCOMPARE(presets, QStringList{QStringLiteral("burk.tab")});
        QCOMPARE(form->Label(3).text, QStringLiteral("    u1,0"));
        QCOMPARE(form->Label(8).text, QStringLiteral("   u6,0"));
        // Row 11 holds 065 and keeps its half, while 125 and 105 in rows 12 and 13 show as whole
        // numbers, 13,0 and 11,0.
        QCOMPARE(form->Label(13).text, QStringLiteral("    d6,5"));
        QCOMPARE(form->Label(14).text, QStringLiteral("    d13,0"));
        QCOMPARE(form->Label(15).text, QStringLiteral("   d11,0"));
        QCOMPARE(form->Label(22).text, QStringLiteral("   d20,0"));
        const QRect r = form->Label(13).rect;
        QCOMPARE(form->Pixel(r.right() - 1, r.bottom() - 1), ColourCode(186, 174, 190));
        for (int n = 46; n <= 51; ++n)
            QVERIFY(form->Edit(n)->isVisible());
        // Edit45 takes the U and D keys, so showing the samples must leave the focus there.
        QVERIFY(form->Edit(45)->hasFocus());
    }

    void SwatchClickShowsItsRow()
    {
        ShowSamples(WriteTable("t.tab", kTable));
        const QRect r = form->Label(13).rect;
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(2, 2));
        // Row 11 in field order: blue, green, red, their sum 186 + 174 + 190 = 550, the ratio 100
        // x 186 / 190 = 97.9 shown as 98, and the sugar value.
        const QStringList want = {"186", "174", "190", "550", "98", "6,5"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(Text(46 + i), want[i]);
        // Red 0 leaves the ratio as it was.
        const QRect r14 = form->Label(14).rect;
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, r14.topLeft() + QPoint(2, 2));
        QCOMPARE(Text(48), QStringLiteral("0"));
        QCOMPARE(Text(50), QStringLiteral("98"));
        QCOMPARE(Text(51), QStringLiteral("13,0"));
    }

    void EndOfALeftDragShowsTheValues()
    {
        ShowSamples(WriteTable("t.tab", kTable));
        const QRect r = form->Label(3).rect;
        // Grabbed one pixel inside its corner, the swatch ends one pixel up and left of the
        // release point: 401,351 gives 400,350.
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(1, 1));
        QTest::mouseMove(Viewport(), QPoint(401, 351));
        // SwatchMouseUp only ends the drag; the values come from the click that follows the
        // release, through ItemClicked.
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(401, 351));
        QCOMPARE(form->Label(3).rect.topLeft(), QPoint(400, 350));
        QCOMPARE(Text(46), QStringLiteral("240"));
        QCOMPARE(Text(51), QStringLiteral("1,0"));

        // A second load recolours the swatch where it now lies.
        ShowSamples(WriteTable("u.tab", "033 001 002 003\r\n"));
        QCOMPARE(form->Label(3).rect.topLeft(), QPoint(400, 350));
        QCOMPARE(form->Label(3).text, QStringLiteral("    u3,3"));
        QCOMPARE(form->Pixel(402, 352), ColourCode(1, 2, 3));
    }

    void CancelReadsBurkTabAndAMissingOneIsReported()
    {
        ShowSamples(QString());   // Cancel: the preset name comes back
        QCOMPARE(errors, QStringList{QStringLiteral("File not found.")});
        // The samples are shown before the file is read, so they stay visible although the load
        // failed.
        QVERIFY(form->Samples().Model().Shown());
        QVERIFY(form->Edit(46)->isVisible());
        QVERIFY(form->Label(3).visible);
        // With no row read the swatch got no caption, and it keeps this small size.
        QCOMPARE(form->Label(3).rect.size(), QSize(4, 16));
        // U now estimates from the all-zero table.
        QTest::keyClick(form->Edit(45), 'u');
        for (int n = 52; n <= 55; ++n)
            QCOMPARE(Text(n), QStringLiteral("0,0"));

        // The same preset name now finds a file, so the second Cancel loads it and adds no error.
        WriteTable("burk.tab", kTable);
        ShowSamples(QString());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(form->Label(3).text, QStringLiteral("    u1,0"));
    }

    void UAndDFillTheEstimateFields()
    {
        ShowSamples(WriteTable("t.tab", kTable));
        // A reading of blue 210, green 255, red 0 (sum 465) from a picture-free point.
        form->Reader().Model().SetLastPixel(ColourCode(210, 255, 0));
        // The estimate fields stay hidden until U or D is first pressed; loading a table does not
        // show them.
        for (int n = 52; n <= 55; ++n)
            QVERIFY(!form->Edit(n)->isVisible());
        QTest::keyClick(form->Edit(45), 'U');
        for (int n = 52; n <= 55; ++n)
            QVERIFY(form->Edit(n)->isVisible());
        // Blue 210 lies halfway between row 2 (220, sugar 2.0) and row 3 (200, sugar 3.0).
        QCOMPARE(Text(52), QStringLiteral("2,5"));
        QCOMPARE(Text(53), QStringLiteral("0,0"));   // 255: the start value
        // Rows 6 and 7 sum to 495 and 450, so 465 gives 6 + 30/45 = 6.67, shown as 6,7.
        QCOMPARE(Text(55), QStringLiteral("6,7"));   // sum 465 between rows 6 and 7
        // A small d must work like D: it estimates from rows 11 to 20, so the blue estimate
        // changes.
        QTest::keyClick(form->Edit(45), 'd');
        QCOMPARE(form->Reader().Model().Cursor().x, 600);
        QCOMPARE(form->Reader().Model().Cursor().y, 305);
        QVERIFY(Text(52) != QStringLiteral("2,5"));
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so its generated moc code must be
// included below it.
QTEST_MAIN(BloodSugarTest)
#include "bloodsugar_wintest.moc"
