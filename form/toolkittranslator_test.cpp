// Qt's own texts in the locale's language, read from the catalogues that
// Debian's qt6-translations-l10n installs.
#include "form/toolkittranslator.h"

#include <QLibraryInfo>

#include <gtest/gtest.h>

namespace {

// Asks Qt where its catalogues lie, so the tests read those of the Qt they run with.
QString QtTranslations()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

}   // namespace

TEST(ToolkitTranslator, SwedishComesFromTheOlderCatalogueWithItsOldClassNames)
{
    ToolkitTranslator t;
    // Stops the test here when no catalogue is found, as each look-up below would then fail for
    // the same reason.
    ASSERT_TRUE(t.Load(QLocale(QStringLiteral("sv_SE")), QtTranslations()));
    static const struct {
        const char* context;
        const char* text;
        const char* want;
    } cases[] = {
        {"QFileDialog", "&Open", "&Öppna"},
        {"QFileDialog", "File &name:", "Fil&namn:"},
        {"QFileSystemModel", "Size", "Storlek"},
        {"QLineEdit", "&Paste", "Klistra &in"},
        {"QLineEdit", "Select All", "Markera alla"},
        {"QPlatformTheme", "Cancel", "Avbryt"},   // kept as QDialogButtonBox
        {"QPlatformTheme", "Open", "Öppna"},
        {"QWidgetTextControl", "&Copy", "&Kopiera"},   // kept as QTextControl
        {"QWidgetTextControl", "Select All", "Markera alla"},
    };
    // The translator is asked directly and need not be installed in an application. toStdString
    // gives UTF-8, the encoding in which the expected texts must be compiled.
    for (const auto& c : cases)
        EXPECT_EQ(t.translate(c.context, c.text).toStdString(), c.want) << c.context << " " << c.text;
}

// What Debian's Swedish catalogue lacks comes from the program's own, which
// does not hide what the platform's has.
TEST(ToolkitTranslator, SwedishTextsTheCatalogueLacksComeFromTheProgramsOwn)
{
    ToolkitTranslator t;
    ASSERT_TRUE(t.Load(QLocale(QStringLiteral("sv_SE")), QtTranslations()));
    // Load also succeeds without the program's own catalogue, so its presence is checked apart.
    EXPECT_TRUE(t.HasOwnTexts());
    // The disambiguation belongs to the key of a text, beside context and source, so "Folder" is
    // asked for with its own. "Cancel" checks that a text can still come from the platform's
    // catalogue while the program's own is loaded.
    static const struct {
        const char* context;
        const char* text;
        const char* disambiguation;
        const char* want;
    } cases[] = {
        {"QFileDialog", "Look in:", nullptr, "Leta i:"},
        {"QFileDialog", "Go back", nullptr, "Gå tillbaka"},
        {"QFileSystemModel", "Computer", nullptr, "Dator"},
        {"QAbstractFileIconProvider", "Folder", "All other platforms", "Mapp"},
        {"QFileDialog", "Files of type:", nullptr, "Filer av typen:"},
        {"QFileDialog", "Delete", nullptr, "Ta bort"},   // the delete question's title
        {"QFileDialog", "Remove", nullptr, "Ta bort"},   // the places list's context menu
        {"QPlatformTheme", "Cancel", nullptr, "Avbryt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.translate(c.context, c.text, c.disambiguation).toStdString(), c.want) << c.context << " " << c.text;
}

TEST(ToolkitTranslator, AnotherLanguageGetsItsOwn)
{
    ToolkitTranslator t;
    ASSERT_TRUE(t.Load(QLocale(QStringLiteral("de_DE")), QtTranslations()));
    // Load has returned true all the same: it ignores whether the program's own catalogue was
    // found.
    EXPECT_FALSE(t.HasOwnTexts());
    EXPECT_EQ(t.translate("QPlatformTheme", "Cancel").toStdString(), "Abbrechen");
    EXPECT_EQ(t.translate("QLineEdit", "Select All").toStdString(), "Alles auswählen");
}

TEST(ToolkitTranslator, TheCLocaleLoadsNothing)
{
    ToolkitTranslator t;
    // Load reaches the program's own catalogue just after a platform one has loaded, so a failure
    // here leaves both empty.
    EXPECT_FALSE(t.Load(QLocale::c(), QtTranslations()));
    EXPECT_FALSE(t.HasOwnTexts());
    // Passes through all three look-ups, the last under QDialogButtonBox, and still finds nothing.
    EXPECT_TRUE(t.translate("QPlatformTheme", "Cancel").isEmpty());
}
