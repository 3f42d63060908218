// The window's first frame: the start screen draws with installed faces.
#include <QApplication>
#include <QFontInfo>
#include <QtTest>

#include "app/controlnumbers.h"

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void FacesAreTheInstalledOnes_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("bold");
        QTest::newRow("system") << SystemFont() << true;
        QTest::newRow("calligraphy 48") << CalligraphyFont(48) << false;
        QTest::newRow("calligraphy 13") << CalligraphyFont(13) << false;
        QTest::newRow("Arial 19") << ArialFont(19) << false;
        QTest::newRow("Arial 11") << ArialFont(11) << false;
    }

    void FacesAreTheInstalledOnes()
    {
        // The family asked for is the one drawn with: no substitute, no fallback.
        QFETCH(QFont, font);
        QFETCH(bool, bold);
        const QFontInfo drawn(font);
        QCOMPARE(drawn.family().section(QStringLiteral(" ["), 0, 0), font.family());
        QCOMPARE(drawn.bold(), bold);
        QCOMPARE(drawn.pixelSize(), font.pixelSize());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_wintest.moc"
