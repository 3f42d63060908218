// form/toolkittranslator.h — Qt's own texts (the file dialog, the buttons of
// message boxes, the context menus of edit fields) in the language of the
// user's locale, from the catalogues Qt installs. The program's own texts are
// Swedish whatever the locale and go through no translator.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

class ToolkitTranslator : public QTranslator {
public:
    // Loads Qt's catalogue for the first of the locale's languages that has one
    // in dir: qtbase_<language>.qm, or else the older catalogue of all of Qt,
    // qt_<language>.qm, which is all that some languages have (Swedish in
    // Debian 12). False when no language has either; Qt then speaks English.
    // With it comes the program's own catalogue for that language, when it
    // has one (Swedish): the texts of the dialogs and menus the program shows
    // that the platform's catalogue lacks. Its texts come first.
    bool Load(const QLocale& locale, const QString& dir);
    bool HasOwnTexts() const { return !own_.isEmpty(); }

    // The older catalogues keep some texts under the class names Qt used
    // before: the standard button texts under QDialogButtonBox, where Qt now
    // asks QPlatformTheme, and the text edits' context menu under QTextControl,
    // now QWidgetTextControl. A text missing under its context is looked up
    // under the older name.
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    QTranslator own_;
};
