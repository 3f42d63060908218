// The picture dialog's preview follows the file selected in the list, however
// the selection changes: a typed folder and Enter, the back and forward
// buttons, a typed name, a folder that vanishes.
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

private slots:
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
            const auto type = [&](const QString& text, bool enter) {
                name->setFocus();
                name->clear();
                QTest::keyClicks(name, text);
                if (name->completer() && name->completer()->popup())
                    name->completer()->popup()->hide();   // Enter is the dialog's, not the completer's
                if (enter)
                    QTest::keyClick(name, Qt::Key_Return);
            };
            shows("Picture: (100x60)");   // the preset file
            type(second, true);           // a folder typed, then Enter
            QTRY_COMPARE(d->directory().absolutePath(), second);
            shows("Picture:");
            type(QStringLiteral("small.bmp"), false);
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
            type(QStringLiteral("red.bmp"), false);
            shows("Picture: (100x60)");
            type(first + QStringLiteral("/inner"), true);
            QTRY_COMPARE(d->directory().absolutePath(), first + QStringLiteral("/inner"));
            shows("Picture:");
            // The folder shown vanishes, with the selected file in it.
            WriteBitmap(first + QStringLiteral("/inner/gone.bmp"), {5, 5});
            type(QStringLiteral("gone.bmp"), false);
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
