// A plain Qt main window of Kulörkoll's size and widget count, the yardstick for
// bench/startup.sh: a menu bar with the same menus, and 55 QLineEdit, 4
// QPushButton and 5 QPlainTextEdit children at fixed positions, with no window
// surface, no labels drawn and no help texts.
//
//   bare_window                 every child shown
//   bare_window --start-screen  only one button shown, like the start screen
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool startScreen = QApplication::arguments().contains(QStringLiteral("--start-screen"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setGeometry(88, 387, 808, 580);

    QMenuBar* bar = window.menuBar();
    bar->addMenu(QStringLiteral("Hämta"))->addAction(QStringLiteral("Bild"));
    QMenu* guide = bar->addMenu(QStringLiteral("Bruksanvisning"));
    guide->addAction(QStringLiteral("Läsare"));
    guide->addAction(QStringLiteral("Blandare"));
    guide->addAction(QStringLiteral("Husmålning"));
    bar->addAction(QString());
    QMenu* sugar = bar->addMenu(QStringLiteral("Blodsocker"));
    sugar->addAction(QStringLiteral("Bruksanvisning"));
    sugar->addAction(QStringLiteral("Färgprover"));
    bar->addAction(QStringLiteral("Villkor mm"));

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);

    // Eleven rows of five fields, then the buttons and the text boxes.
    for (int i = 0; i < 55; ++i) {
        auto* e = new QLineEdit(QStringLiteral("Fält %1").arg(i + 1), client);
        e->setGeometry(8 + (i % 5) * 96, 8 + (i / 5) * 32, 89, 24);
        e->setVisible(!startScreen);
    }
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QStringLiteral("Knapp %1").arg(i + 1), client);
        b->setGeometry(696, 8 + i * 40, 75, 25);
        b->setVisible(!startScreen || i == 3);
    }
    for (int i = 0; i < 5; ++i) {
        auto* m = new QPlainTextEdit(QStringLiteral("Text %1").arg(i + 1), client);
        m->setGeometry(8 + i * 136, 368, 129, 129);
        m->setVisible(!startScreen);
    }

    window.show();
    return QApplication::exec();
}
