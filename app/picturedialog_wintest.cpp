// The picture dialog: its filter, the preset name, a typed name of a missing
// file, and the preview panel.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/picturedialog.h"

class PictureDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString WriteBitmap(const char* name, QSize size)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::red);
        QString path = dir.filePath(QString::fromLatin1(name));
        img.save(path, "BMP");
        return path;
    }

    // Runs `inside` on the dialog once it is open, then closes it with `accept`.
    std::optional<QString> RunWith(const QString& preset, const std::function<void(QFileDialog*)>& inside, bool accept)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            inside(dialog);
            if (accept)
                QMetaObject::invokeMethod(dialog, "accept");
            else
                QMetaObject::invokeMethod(dialog, "reject");
        });
        return RunPictureDialog(nullptr, preset);
    }

private slots:
    void PreviewRectFitsOrScales_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QRect>("want");
        QTest::newRow("fits: centred") << QSize(40, 20) << QSize(100, 100) << QRect(30, 40, 40, 20);
        QTest::newRow("exactly fits") << QSize(100, 100) << QSize(100, 100) << QRect(0, 0, 100, 100);
        QTest::newRow("wide: to the width") << QSize(400, 100) << QSize(100, 100) << QRect(0, 0, 100, 25);
        QTest::newRow("tall: to the height") << QSize(100, 400) << QSize(100, 100) << QRect(0, 0, 25, 100);
        QTest::newRow("square too big") << QSize(300, 300) << QSize(100, 80) << QRect(0, 0, 80, 80);
        QTest::newRow("no picture") << QSize() << QSize(100, 100) << QRect();
    }

    void PreviewRectFitsOrScales()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QTEST(PreviewRect(picture, box), "want");
    }

    void PanelShowsPictureOrNone()
    {
        PicturePreviewPanel panel;
        panel.ShowFile(WriteBitmap("p.bmp", {4, 3}));
        QCOMPARE(panel.Caption()->text(), QStringLiteral("Picture: (4x3)"));
        QVERIFY(panel.PreviewButton()->isEnabled());
        QCOMPARE(panel.PreviewButton()->toolTip(), QStringLiteral("Preview"));

        QFile bad(dir.filePath(QStringLiteral("bad.bmp")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("no picture here");
        bad.close();
        panel.ShowFile(bad.fileName());
        QCOMPARE(panel.Caption()->text(), QStringLiteral("Picture:"));
        QVERIFY(!panel.PreviewButton()->isEnabled());
        QVERIFY(!panel.Box()->Picture());
        panel.ShowFile(dir.path());   // a folder: nothing
        QCOMPARE(panel.Caption()->text(), QStringLiteral("Picture:"));
    }

    // A file that loads as an empty picture is a loaded picture: its size in the
    // caption, and a box that shows only its background, without "(None)".
    void PanelTellsAnEmptyPictureFromNone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("blank");

        // The 14-byte file header and a 40-byte info header of 0 x 2 pixels, 24 bits.
        const QByteArray noWidth = QByteArray::fromHex("424d"
                                                       "36000000"
                                                       "00000000"
                                                       "36000000"
                                                       "28000000"
                                                       "00000000"
                                                       "02000000"
                                                       "0100"
                                                       "1800"
                                                       "00000000"
                                                       "00000000"
                                                       "00000000"
                                                       "00000000"
                                                       "00000000"
                                                       "00000000");
        QTest::newRow("zero-byte bitmap") << QByteArray() << QStringLiteral("Picture: (0x0)") << true << true;
        QTest::newRow("bitmap of width 0") << noWidth << QStringLiteral("Picture: (0x0)") << true << true;
        QTest::newRow("not a bitmap") << QByteArray("no picture here") << QStringLiteral("Picture:") << false << false;
    }

    void PanelTellsAnEmptyPictureFromNone()
    {
        QFETCH(QByteArray, bytes);
        QFile file(dir.filePath(QStringLiteral("shown.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        PicturePreviewPanel panel;
        panel.ShowFile(file.fileName());
        QTEST(panel.Caption()->text(), "caption");
        QTEST(panel.PreviewButton()->isEnabled(), "loaded");

        // Inside its 1-pixel border the box is all background, or holds "(None)".
        PreviewBox* box = panel.Box();
        box->resize(150, 150);
        const QImage shot = box->grab().toImage();
        const QRgb background = box->palette().color(QPalette::Window).rgb();
        bool blank = true;
        for (int y = 1; y < shot.height() - 1; ++y)
            for (int x = 1; x < shot.width() - 1; ++x)
                blank = blank && shot.pixel(x, y) == background;
        QTEST(blank, "blank");
    }

    void PreviewWindowOpensAtNaturalSizeWithMargin()
    {
        PreviewWindow window(QImage(30, 20, QImage::Format_RGB32), nullptr);
        QCOMPARE(window.windowTitle(), QStringLiteral("Preview"));
        QCOMPARE(window.size(), QSize(40, 30));
        QVERIFY(window.isModal());
    }

    // It opens in the middle of the screen, not over the dialog in its corner.
    void PreviewWindowOpensCentredOnTheScreen()
    {
        QWidget dialog;
        dialog.setGeometry(0, 0, 200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        PreviewWindow window(QImage(30, 20, QImage::Format_RGB32), &dialog);
        window.setModal(false);   // shown without a loop of its own
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY(!QRect(0, 0, 200, 100).contains(screen.center()));   // the two centres are apart
        const QPoint off = window.frameGeometry().center() - screen.center();
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 from the centre").arg(off.x()).arg(off.y())));
    }

    void FilterPresetAndTypedMissingName()
    {
        const QString preset = WriteBitmap("preset.bmp", {2, 2});
        const QString missing = dir.filePath(QStringLiteral("saknas.bmp"));
        const std::optional<QString> chosen = RunWith(
            preset,
            [&](QFileDialog* d) {
                QCOMPARE(
                    d->nameFilters(),
                    (QStringList{QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf)"), QStringLiteral("Bitmaps (*.bmp)"),
                                 QStringLiteral("Icons (*.ico)"), QStringLiteral("Enhanced Metafiles (*.emf)"),
                                 QStringLiteral("Metafiles (*.wmf)")}));
                QCOMPARE(d->selectedNameFilter(), QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf)"));
                QCOMPARE(d->selectedFiles().value(0), preset);
                auto* panel = d->findChild<PicturePreviewPanel*>();
                QVERIFY(panel);
                QCOMPARE(panel->Caption()->text(), QStringLiteral("Picture: (2x2)"));
                d->selectFile(missing);
            },
            true);
        QCOMPARE(chosen, std::optional<QString>(missing));
    }

    void CancelGivesNothing()
    {
        QCOMPARE(RunWith(
                     QStringLiteral("bild.bmp"), [](QFileDialog*) {}, false),
                 std::nullopt);
    }
};

QTEST_MAIN(PictureDialogTest)
#include "picturedialog_wintest.moc"
