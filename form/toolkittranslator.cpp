/*
 * Looks a text up in up to three steps: the program's own catalogue, the platform's, then the
 * platform's again under an older class name. An empty string means "not found" and leads to the
 * next step.
 */
#include "form/toolkittranslator.h"

#include <cstring>

#include <QStringList>

namespace {

// Compares with strcmp, so `context` must not be null; gives null for a class that was not
// renamed.
const char* OlderContext(const char* context)
{
    static const struct {
        const char* now;
        const char* before;
    } renamed[] = {
        {"QPlatformTheme", "QDialogButtonBox"},
        {"QWidgetTextControl", "QTextControl"},
    };
    for (const auto& r : renamed)
        if (std::strcmp(context, r.now) == 0)
            return r.before;
    return nullptr;
}

}   // namespace

bool ToolkitTranslator::Load(const QLocale& locale, const QString& dir)
{
    // QTranslator::load shortens a name at "_" until a file matches, so
    // "qtbase_sv_SE" also finds qtbase_sv.qm. Each try is a few file look-ups;
    // only one catalogue is read.
    for (QString language : locale.uiLanguages()) {
        // QLocale gives "sv-SE", while the catalogues are named with "_".
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        // Both prefixes are tried before the next language, so an older catalogue in a preferred
        // language beats a newer one in a later language.
        for (const char* prefix : {"qtbase_", "qt_"})
            if (load(QLatin1String(prefix) + language, dir)) {
                (void)own_.load(QStringLiteral("toolkit_") + language, QStringLiteral(":/toolkit"));
                return true;
            }
    }
    return false;
}

QString ToolkitTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                     int n) const
{
    QString text = own_.translate(context, sourceText, disambiguation, n);
    if (text.isEmpty())
        text = QTranslator::translate(context, sourceText, disambiguation, n);
    // Still empty afterwards when no catalogue has the text; Qt then shows the source text.
    if (text.isEmpty() && context != nullptr)
        if (const char* older = OlderContext(context))
            text = QTranslator::translate(older, sourceText, disambiguation, n);
    return text;
}
