// Kulörkoll: the entry. Argument 1 names the picture shown at Start.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "app/mainform.h"
#include "form/toolkittranslator.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Qt's dialogs, buttons and context menus speak the user's language.
    ToolkitTranslator toolkit;
    if (toolkit.Load(QLocale::system(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkit);
    const QStringList args = QApplication::arguments();

    TForm1 form(args.size() > 1 ? args.at(1) : QString());
    form.show();
    return QApplication::exec();
}
