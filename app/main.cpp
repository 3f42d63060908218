// Kulörkoll: the entry. Argument 1 names the picture shown at Start.
#include <QApplication>
#include <QFont>

#include "app/mainform.h"

int main(int argc, char* argv[])
{
    // Free stand-ins for the faces the window was designed with.
    QFont::insertSubstitution(QStringLiteral("Lucida Calligraphy"), QStringLiteral("Z003"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("Liberation Sans"));

    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    PictureFileName = args.size() > 1 ? Cut250(args.at(1)) : QString();

    TForm1 form;
    form.show();
    return QApplication::exec();
}
