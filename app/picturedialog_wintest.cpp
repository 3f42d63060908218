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
#include "app/previewbox.h"
#include "app/previewwindow.h"
#include "form/previewrules.h"

// A picture of any size whose pixel (x, y) has the colour (x, y, x + y) in the
// low bits; it records every view it is asked for.
class PatternPicture : public PictureSource {
public:
    explicit PatternPicture(QSize size) : size_(size) { }
    QSize Size() const override { return size_; }
    QImage Render(const PictureView& view) const override
    {
        asked.push_back(view);
        QImage img(view.region.size(), QImage::Format_RGB32);
        const auto cols = ViewSamples(size_.width(), view.scaled.width(), view.region.x(), view.region.width());
        const auto rows = ViewSamples(size_.height(), view.scaled.height(), view.region.y(), view.region.height());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, Colour(cols[std::size_t(x)], rows[std::size_t(y)]));
        return img;
    }
    static QRgb Colour(int x, int y) { return qRgb(x & 255, y & 255, (x + y) & 255); }

    mutable std::vector<PictureView> asked;

private:
    QSize size_;
};

bool operator==(const PictureView& a, const PictureView& b)
{
    return a.scaled == b.scaled && a.region == b.region;
}

QDebug operator<<(QDebug d, const PictureView& v)
{
    return d << "view" << v.scaled << v.region;
}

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
        PreviewWindow window(std::make_shared<PatternPicture>(QSize(30, 20)), nullptr);
        QCOMPARE(window.windowTitle(), QStringLiteral("Preview"));
        QCOMPARE(window.size(), QSize(40, 30));
        QVERIFY(window.isModal());
    }

    void PreviewWindowSizeIsNaturalButNoLargerThanTheRoom_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("want");
        QTest::newRow("fits") << QSize(30, 20) << QSize(1600, 1150) << QSize(40, 30);
        QTest::newRow("exactly the room") << QSize(1590, 1140) << QSize(1600, 1150) << QSize(1600, 1150);
        QTest::newRow("too wide") << QSize(40000, 1) << QSize(1600, 1150) << QSize(1600, 11);
        QTest::newRow("too tall") << QSize(1, 40000) << QSize(1600, 1150) << QSize(11, 1150);
        QTest::newRow("too large") << QSize(16384, 16384) << QSize(1600, 1150) << QSize(1600, 1150);
        QTest::newRow("largest declared") << QSize(2147483647, 2147483647) << QSize(800, 600) << QSize(800, 600);
        QTest::newRow("empty picture") << QSize(0, 0) << QSize(800, 600) << QSize(10, 10);
    }

    void PreviewWindowSizeIsNaturalButNoLargerThanTheRoom()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, room);
        QTEST(PreviewWindowSize(picture, room), "want");
    }

    // A picture larger than the screen opens the window no larger than the
    // screen's free area, showing the whole picture stretched inside the margin;
    // only that size is rendered, and again after a resize.
    void PreviewWindowRendersOnlyWhatItShows()
    {
        QWidget dialog;
        dialog.setGeometry(0, 0, 200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto picture = std::make_shared<PatternPicture>(QSize(16384, 16384));
        PreviewWindow window(picture, &dialog);
        window.setModal(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY(screen.contains(window.frameGeometry()));
        QCOMPARE(window.frameGeometry().size(), screen.size());   // the test's screen puts no frame round it

        const auto inside = [&] { return window.rect().adjusted(5, 5, -5, -5); };
        QImage shot = window.grab().toImage();
        QCOMPARE(picture->asked.back(), PictureView::Whole(inside().size()));
        QCOMPARE(window.Shown().size(), inside().size());
        // The window's first pixel shows the picture pixel under its centre.
        QCOMPARE(shot.pixel(5, 5),
                 PatternPicture::Colour(16384 / (2 * inside().width()), 16384 / (2 * inside().height())));
        QCOMPARE(shot.pixel(4, 4), window.palette().color(QPalette::Window).rgb());

        window.resize(300, 200);
        shot = window.grab().toImage();
        QCOMPARE(picture->asked.back(), PictureView::Whole(QSize(290, 190)));
        // The window's last column shows the picture's last columns, stretched.
        const int lastCol = int(16384LL * 579 / 580);
        QCOMPARE(shot.pixel(294, 5), PatternPicture::Colour(lastCol, 16384 / (2 * 190)));
        const std::size_t renders = picture->asked.size();
        window.grab();
        QCOMPARE(picture->asked.size(), renders);   // the same size is not rendered again
    }

    // Nothing covers the picture: its bottom-right corner shows inside the
    // margin at every size, as the window first opens and resized by its frame.
    void PreviewWindowShowsThePictureToItsCorner_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("resized");   // empty: as it opens
        QTest::newRow("natural size") << QSize(100, 80) << QSize();
        QTest::newRow("small picture") << QSize(30, 20) << QSize();
        QTest::newRow("made larger") << QSize(100, 80) << QSize(300, 200);
        QTest::newRow("made smaller") << QSize(100, 80) << QSize(60, 50);
    }

    void PreviewWindowShowsThePictureToItsCorner()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, resized);
        PreviewWindow window(std::make_shared<PatternPicture>(picture), nullptr);
        window.setModal(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!resized.isEmpty())
            window.resize(resized);
        const QImage shot = window.grab().toImage();
        const QImage& shown = window.Shown();
        QCOMPARE(shown.size(), window.size() - QSize(10, 10));
        const QColor margin = window.palette().color(QPalette::Window);
        for (int dy = 0; dy < 8; ++dy)
            for (int dx = 0; dx < 8; ++dx) {
                const int x = shown.width() - 1 - dx, y = shown.height() - 1 - dy;
                QVERIFY2(shot.pixel(5 + x, 5 + y) == shown.pixel(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        for (int d = 0; d < 5; ++d)
            QCOMPARE(shot.pixel(shot.width() - 1 - d, shot.height() - 1 - d), margin.rgb());
    }

    // The box asks for the whole picture at the size it draws it, once.
    void PreviewBoxRendersThePictureAtTheSizeItShows()
    {
        PreviewBox box;
        box.resize(150, 150);
        const auto picture = std::make_shared<PatternPicture>(QSize(16384, 8192));
        box.SetPicture(picture);
        QImage shot = box.grab().toImage();
        QCOMPARE(picture->asked.size(), std::size_t(1));
        QCOMPARE(picture->asked.back(), PictureView::Whole(QSize(148, 74)));
        QCOMPARE(shot.pixel(1, 1), PatternPicture::Colour(55, 55));
        shot = box.grab().toImage();
        QCOMPARE(picture->asked.size(), std::size_t(1));
        box.resize(200, 150);
        box.grab();
        QCOMPARE(picture->asked.back(), PictureView::Whole(QSize(198, 99)));
    }

    // A tiny file that declares a huge picture: its declared size in the
    // caption, black in the box, and no more rendered than the box shows.
    void PanelShowsTheDeclaredSizeOfAHugeBitmap()
    {
        QFile file(dir.filePath(QStringLiteral("huge.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromHex("424d36000000000000003600000028000000"
                                       "004000000040000001001800000000000000"
                                       "000000000000000000000000000000000000"));
        file.close();
        PicturePreviewPanel panel;
        panel.ShowFile(file.fileName());
        QCOMPARE(panel.Caption()->text(), QStringLiteral("Picture: (16384x16384)"));
        QVERIFY(panel.PreviewButton()->isEnabled());
        panel.Box()->resize(150, 150);
        const QImage shot = panel.Box()->grab().toImage();
        QCOMPARE(shot.pixel(1, 1), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(148, 148), qRgb(0, 0, 0));
    }

    // It opens in the middle of the screen, not over the dialog in its corner.
    void PreviewWindowOpensCentredOnTheScreen()
    {
        QWidget dialog;
        dialog.setGeometry(0, 0, 200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        PreviewWindow window(std::make_shared<PatternPicture>(QSize(30, 20)), &dialog);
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
