// The picture dialog's preview follows the file selected in the list, however
// the selection changes: a typed folder and Enter, the back and forward
// buttons, a typed name, a folder that vanishes; and it shows the file that
// "Öppna" opens, a typed name taken in the folder the dialog shows.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/picturedialog.h"
#include "app/previewbox.h"
#include "app/previewwindow.h"
#include "form/previewrules.h"

class PreviewFollowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString Folder(const char* name)
    {
        QDir(dir.path()).mkpath(QString::fromLatin1(name));
        return dir.filePath(QString::fromLatin1(name));
    }
    static void WriteBitmap(const QString& path, QSize size)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(path, "BMP"));
    }
    // Types `text` into the dialog's name field as a user does, then Enter.
    static void Type(QLineEdit* name, const QString& text, bool enter)
    {
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, text);
        if (name->completer() && name->completer()->popup())
            name->completer()->popup()->hide();   // Enter is the dialog's, not the completer's
        if (enter)
            QTest::keyClick(name, Qt::Key_Return);
    }

private slots:
    // The dialog remembers the folder it last showed, which it keeps in the
    // settings of the home folder: a scratch one.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            qputenv(var, Folder(var).toLocal8Bit());
    }

    // The program runs in a folder with bild.bmp (400 x 250) and liten.bmp;
    // its subfolder bilder/ holds another bild.bmp (150 x 150). The dialog,
    // left in bilder/ by a cancel, opens there again with the name
    // bild.bmp preset: the preview, then each typed name, shows the file that
    // "Öppna" opens, taken in the folder shown; "(None)" when it is no picture.
    void PreviewShowsTheFileOpenWouldOpen()
    {
        const QString start = Folder("start"), pictures = Folder("start/bilder");
        Folder("start/tom");
        WriteBitmap(start + QStringLiteral("/bild.bmp"), {400, 250});
        WriteBitmap(start + QStringLiteral("/liten.bmp"), {2, 2});
        WriteBitmap(pictures + QStringLiteral("/bild.bmp"), {150, 150});
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(start));
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        static const struct {
            const char* typed;   // nullptr: the preset, nothing typed
            bool enter;
            const char* folder;   // the folder shown, in start/
            const char* caption;
        } steps[] = {
            {nullptr, false, "bilder", "Picture: (150x150)"},
            {"liten.bmp", false, "bilder", "Picture:"},   // only start/ has one
            {"../bild.bmp", false, "bilder", "Picture: (400x250)"},
            {"liten.bmpx", false, "bilder", "Picture:"},
            {"bild.bmp", false, "bilder", "Picture: (150x150)"},
            {"liten", false, "bilder", "Picture:"},
            {"../liten.bmp", false, "bilder", "Picture: (2x2)"},
            {"../tom", true, "tom", "Picture:"},   // an empty folder
            {"../liten.bmp", false, "tom", "Picture: (2x2)"},
            {"liten.bmp", false, "tom", "Picture:"},
        };
        for (int run = 0; run < 2; ++run) {
            bool ran = false;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(d);
                auto* panel = d->findChild<PicturePreviewPanel*>();
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(panel && name);
                const auto close = qScopeGuard([d] { QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection); });
                d->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(d));
                if (run == 0) {   // the first time, in start/: into bilder/, then cancelled
                    QTRY_COMPARE(panel->Caption()->text(), QStringLiteral("Picture: (400x250)"));
                    Type(name, QStringLiteral("bilder"), true);
                    QTRY_COMPARE(d->directory().absolutePath(), pictures);
                    ran = true;
                    return;
                }
                for (const auto& s : steps) {
                    const QString step = QString::fromLatin1(s.typed ? s.typed : "(preset)");
                    if (s.typed)
                        Type(name, QString::fromLatin1(s.typed), s.enter);
                    const QString folder = start + QLatin1Char('/') + QLatin1String(s.folder);
                    QTRY_COMPARE(d->directory().absolutePath(), folder);
                    QTRY_COMPARE(panel->Caption()->text(), QString::fromLatin1(s.caption));
                    QVERIFY2(panel->PreviewButton()->isEnabled() == (panel->Box()->Picture() != nullptr),
                             qPrintable(step));
                    QVERIFY2(!d->selectedFiles().isEmpty(), qPrintable(step));
                    // The file shown is the one "Öppna" opens.
                    QCOMPARE(QDir::cleanPath(panel->ShownFile()), QDir::cleanPath(d->selectedFiles().constFirst()));
                }
                ran = true;
            });
            RunPictureDialog(nullptr, QStringLiteral("bild.bmp"));
            QVERIFY(ran);
        }
    }

    void PreviewFollowsTheSelection()
    {
        const QString first = Folder("first"), second = Folder("second");
        Folder("first/inner");
        WriteBitmap(first + QStringLiteral("/red.bmp"), {100, 60});
        WriteBitmap(second + QStringLiteral("/small.bmp"), {4, 3});
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto* panel = d->findChild<PicturePreviewPanel*>();
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* list = d->findChild<QListView*>(QStringLiteral("listView"));
            QVERIFY(panel && name && list);
            const auto close = qScopeGuard([d] { QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection); });
            d->activateWindow();   // the name field takes the focus, as when the user types
            QVERIFY(QTest::qWaitForWindowActive(d));
            const auto shows = [&](const char* caption) {
                QTRY_COMPARE(panel->Caption()->text(), QString::fromLatin1(caption));
                QCOMPARE(panel->PreviewButton()->isEnabled(), panel->Box()->Picture() != nullptr);
                QCOMPARE(panel->Box()->Picture() != nullptr, QString::fromLatin1(caption) != "Picture:");
            };
            shows("Picture: (100x60)");   // the preset file
            Type(name, second, true);     // a folder typed, then Enter
            QTRY_COMPARE(d->directory().absolutePath(), second);
            shows("Picture:");
            Type(name, QStringLiteral("small.bmp"), false);
            shows("Picture: (4x3)");
            // Back and forward bring back each folder's selection as it was
            // when the dialog left it: the folder typed, then small.bmp.
            QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
            QTRY_COMPARE(d->directory().absolutePath(), first);
            shows("Picture:");
            QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("forwardButton")), Qt::LeftButton);
            QTRY_COMPARE(d->directory().absolutePath(), second);
            shows("Picture: (4x3)");
            // Another folder typed, then Enter, from a file that loads.
            d->setDirectory(first);
            Type(name, QStringLiteral("red.bmp"), false);
            shows("Picture: (100x60)");
            Type(name, first + QStringLiteral("/inner"), true);
            QTRY_COMPARE(d->directory().absolutePath(), first + QStringLiteral("/inner"));
            shows("Picture:");
            // The folder shown vanishes, with the selected file in it.
            WriteBitmap(first + QStringLiteral("/inner/gone.bmp"), {5, 5});
            Type(name, QStringLiteral("gone.bmp"), false);
            shows("Picture: (5x5)");
            QVERIFY(QDir(first + QStringLiteral("/inner")).removeRecursively());
            // The file system watcher reports a removal late on a loaded machine.
            QTRY_COMPARE_WITH_TIMEOUT(panel->Caption()->text(), QStringLiteral("Picture:"), 30000);
            shows("Picture:");
            ran = true;
        });
        RunPictureDialog(nullptr, first + QStringLiteral("/red.bmp"));
        QVERIFY(ran);
    }
};

QTEST_MAIN(PreviewFollowTest)
#include "previewfollow_wintest.moc"
