// Start with a picture argument that names a pipe: the load must not wait for
// a writer that never comes. It fails as any unusable bitmap does, and the
// program goes on.
#include <sys/stat.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/mainform.h"
#include "form/formpresenter.h"
#include "form/startscreen.h"

class StartPipeTest : public QObject {
    Q_OBJECT

private slots:
    void StartWithAPipeNamedAsABitmapReportsAndGoesOn()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("x.bmp"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        TForm1 form(pipe);
        QStringList shown;
        form.errorBoxHook = [&](const QString&, const QString& message) { shown << message; };
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(form.Button(4), Qt::Key_Return);
        QCOMPARE(shown, QStringList{QStringLiteral("Bitmap image is not valid.")});
        QVERIFY(!form.Start().Rules().NotStarted());
        QVERIFY(!form.Image1().visible);
    }
};

QTEST_MAIN(StartPipeTest)
#include "startpipe_wintest.moc"
