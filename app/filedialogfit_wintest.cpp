// The picture and table dialogs open large enough that the detail view shows
// the name, size, type and date of a folder's entries whole, beside the
// picture dialog's preview, on a screen of 1024 x 768 and one of 800 x 600.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "app/picturedialog.h"
#include "app/previewbox.h"
#include "app/previewwindow.h"
#include "app/tabledialog.h"
#include "form/previewrules.h"

class FileDialogFitTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // What a test sees of a dialog while it is open.
    struct Seen {
        QRect frame;
        QString failure;   // empty when every column shows whole
    };

    // Waits until the dialog's detail view shows the folder's entries with
    // their sizes and types, then looks at its columns.
    static QString ColumnsWhole(QFileDialog& dialog, int rows)
    {
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!tree || !tree->isVisible())
            return QStringLiteral("the dialog does not show its detail view");
        const QAbstractItemModel* model = tree->model();
        const auto loaded = [&] {
            if (model->rowCount(tree->rootIndex()) != rows)
                return false;
            for (int row = 0; row < rows; ++row)
                if (model->index(row, 2, tree->rootIndex()).data().toString().isEmpty())
                    return false;
            return true;
        };
        if (!QTest::qWaitFor(loaded))
            return QStringLiteral("the folder's entries did not show");
        QApplication::processEvents();
        const QHeaderView* header = tree->header();
        const auto& view = static_cast<const QAbstractItemView&>(*tree);
        for (int column = 0; column < 4; ++column) {
            const int need = std::max(view.sizeHintForColumn(column), header->sectionSizeHint(column));
            if (header->isSectionHidden(column) || header->sectionSize(column) < need)
                return QStringLiteral("column %1 is %2 wide; its texts need %3")
                    .arg(column)
                    .arg(header->sectionSize(column))
                    .arg(need);
        }
        if (header->length() > tree->viewport()->width())
            return QStringLiteral("the columns take %1 of a list %2 wide")
                .arg(header->length())
                .arg(tree->viewport()->width());
        return {};
    }

    // Opens the dialog over a window on `screen`, and closes it once it has
    // looked at it.
    Seen Open(const QString& which, QScreen* screen, int rows)
    {
        QWidget window;
        window.setScreen(screen);
        window.setGeometry(screen->availableGeometry().adjusted(40, 40, -40, -40));
        window.show();
        Seen seen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                seen.failure = QStringLiteral("no dialog opened");
                return;
            }
            seen.failure = ColumnsWhole(*dialog, rows);
            seen.frame = dialog->frameGeometry();
            dialog->reject();
        });
        if (which == QLatin1String("picture"))
            RunPictureDialog(&window, dir.filePath(QStringLiteral("bild.bmp")));
        else
            RunTableDialog(&window, dir.filePath(QStringLiteral("burk.tab")));
        return seen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bilder")));
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath(QStringLiteral("bild.bmp")), "BMP"));
        QFile table(dir.filePath(QStringLiteral("burk.tab")));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("1 2 3 4\r\n");
    }

    void ColumnsShowWhole_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("rows");   // the folder bilder and the files the dialog lists
        QTest::newRow("picture dialog, 1024 x 768") << QStringLiteral("picture") << 0 << 2;
        QTest::newRow("picture dialog, 800 x 600") << QStringLiteral("picture") << 1 << 2;
        QTest::newRow("table dialog, 1024 x 768") << QStringLiteral("table") << 0 << 3;
        QTest::newRow("table dialog, 800 x 600") << QStringLiteral("table") << 1 << 3;
    }

    void ColumnsShowWhole()
    {
        QFETCH(QString, dialog);
        QFETCH(int, screen);
        QFETCH(int, rows);
        QScreen* on = QGuiApplication::screens().value(screen);
        QVERIFY(on);
        const Seen seen = Open(dialog, on, rows);
        QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
        QVERIFY2(on->availableGeometry().contains(seen.frame),
                 qPrintable(QStringLiteral("the dialog's frame %1,%2 %3x%4 is off the screen")
                                .arg(seen.frame.x())
                                .arg(seen.frame.y())
                                .arg(seen.frame.width())
                                .arg(seen.frame.height())));
    }
};

int main(int argc, char** argv)
{
    // Two screens side by side: 1024 x 768, and 800 x 600.
    QTemporaryDir config;
    QFile screens(config.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly))
        return 1;
    screens.write(R"({"screens": [
        {"name": "large", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBpi": 96, "dpr": 1},
        {"name": "small", "x": 1024, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBpi": 96, "dpr": 1}
    ]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    FileDialogFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "filedialogfit_wintest.moc"
